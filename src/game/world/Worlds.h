#pragma once

#include <array>

namespace veloria {

inline constexpr int kWorldCount = 7;
/// The one world whose road leads downwards.
inline constexpr int kPitWorld = 3;

/// By world; the prologue, world 0, has no stages.
inline constexpr std::array<int, kWorldCount + 1> kLastStageOfWorld = {0, 20, 50, 90, 120, 170, 205, 270};

/// A point of the main road, with its dead end, where the heroine stumbles on a constellation card.
struct HiddenSpot {
    int world;
    int point;

    bool operator==(const HiddenSpot&) const = default;
};

/// In the order in which they must be found.
inline constexpr std::array<HiddenSpot, 10> hiddenSpotTable = {
    {{1, 26}, {1, 73}, {2, 59}, {2, 163}, {3, 35}, {3, 165}, {4, 31}, {5, 75}, {6, 44}, {7, 77}}};

}  // namespace veloria
