#pragma once

#include <string>
#include <string_view>

#include "game/board/StageDocument.h"

namespace veloria {

/// What the ready pop-up is told about a stage's mission.
struct StageGoal {
    MissionKind goalType = MissionKind::None;
    int goalCount = 0;
    int movesPerSpawn = 0;    ///< for the kinds whose objects come back
    int goalVariant = 0;      ///< for keys: 1 makes them souls
    int miniMonsterMood = 0;  ///< 1 to 3 shows a small monster
};

/// A mission in the player's words.
struct MissionBriefing {
    enum class Figure { None, Heroine, Reaper };

    std::string name;
    std::string_view icon;
    std::string_view description;
    /// The heroine sits inside the icon; the reaper, who brings the objects back, on it.
    Figure figure = Figure::None;
};

MissionBriefing briefingFor(const StageGoal& goal);

}  // namespace veloria
