#include "game/board/SpawnPicker.h"

#include <cstdlib>

#include "engine/core/Random.h"

namespace veloria {
namespace {

constexpr int kMaxTries = 1000;

/// The slot that proposes the last candidate once more.
constexpr int kSameAgain = -1;

// For each colour: its plain block, a time bomb, its block without bonus. Then the key and the three objects.
constexpr std::array<int, kSpawnSlotCount> objectSlotCodes{
    0, 133, 20, 1, 134, 21, 2, 135, 22, 3, 136, 23, 4, 137, 24, 5, 138, 25, kSameAgain, BlockCode::kKey, 30, 31, 32};

}  // namespace

int pickSpawnCode(const SpawnWeights& weights, bool keyAllowed) {
    int candidate = 0;
    for (int i = 0; i < kMaxTries; ++i) {
        const int slot = engine::random_int(0, kSpawnSlotCount - 1);
        if (lrand48() % 100 >= weights[slot]) continue;
        if (objectSlotCodes[slot] != kSameAgain) candidate = objectSlotCodes[slot];
        if (candidate != BlockCode::kKey || keyAllowed) return candidate;
    }
    return 0;
}

}  // namespace veloria
