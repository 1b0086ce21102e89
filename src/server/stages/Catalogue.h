#pragma once

#include <array>

#include "server/stages/Plan.h"
#include "server/stages/Stages.h"

namespace server {

inline constexpr std::array kLastStageOfWorld{20, 50, 90, 120, 170, 205, kLastStage};

/// 1 to 7, for a stage that is not special.
int worldOf(int stage);

/// A constellation card: its special stages and the reward for clearing them all.
struct Card {
    static constexpr int kSlots = 10;

    int index;
    int stages;
    int crystals;
    int hearts;

    constexpr int firstStage() const { return kFirstSpecialStage + index * kSlots; }
};

/// Null unless `stage` is a special stage.
const Card* cardOf(int stage);

/// `number` must be a stage.
const Plan& planOf(int number);

}  // namespace server
