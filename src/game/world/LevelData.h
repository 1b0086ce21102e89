#pragma once

#include <optional>
#include <string>

#include "game/app/Json.h"
#include "game/stage/CutSceneScript.h"
#include "game/stage/MissionBriefing.h"

namespace veloria {

/// What the world map wants to know of a stage.
struct LevelData {
    std::string document;  ///< Base64, as the play scene takes it
    StageGoal goal;
    CutSceneScript opening;
    CutSceneScript closing;
    int failNpcIndex = 0;
};

/// Reads a level-data reply. Nothing when it holds no readable stage document.
std::optional<LevelData> readLevelData(const Json& reply);

}  // namespace veloria
