/*
 * Draws numbers by stepping a 64-bit state, with one shared generator for the game's dice.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

Random dice;

}  // namespace

std::uint32_t Random::next() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int Random::between(int low, int high) {
    // An empty range draws nothing, so the sequence does not advance.
    if (high <= low) return low;
    // 64 bits hold even the full range of int, which has 2^32 choices.
    const auto choices = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    // Scales the draw to 0 up to choices - 1. For 1 to 6, a draw of 2^31 gives 6 * 2^31 >> 32 = 3,
    // so the result is 4.
    return static_cast<int>(low + static_cast<std::int64_t>((next() * choices) >> 32));
}

// A float holds 24 bits exactly. They give -1 up to just below 1.
float Random::spread() { return static_cast<float>(next() >> 8) / (1 << 23) - 1; }

int random_int(int low, int high) { return dice.between(low, high); }

void seedRandom(std::uint64_t seed) { dice = Random(seed); }

}  // namespace engine
