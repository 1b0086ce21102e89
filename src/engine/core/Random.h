#pragma once

#include <cstdint>

namespace engine {

/// A small generator that gives the same numbers on every platform (SplitMix64).
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    /// Uniform from `low` to `high`, both included.
    int between(int low, int high);
    /// Uniform from -1 to 1.
    float spread();

private:
    std::uint32_t next();

    std::uint64_t state_;
};

/// The game's dice: uniform from `low` to `high`, both included. Effects never draw from it.
int random_int(int low, int high);
void seedRandom(std::uint64_t seed);

}  // namespace engine
