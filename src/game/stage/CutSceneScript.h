#pragma once

#include <string>
#include <vector>

#include "game/app/Json.h"

namespace veloria {

struct CutSceneStep {
    enum class Act { End, Enter, Speak, Leave };

    Act act = Act::End;
    int npcId = 0;  ///< 0 the heroine, else the reaper
    int npcEmotion = 0;
    bool left = false;
    std::string line;
};

using CutSceneScript = std::vector<CutSceneStep>;

/// Reads "cinemaCutSceneStart" or "cinemaCutSceneClear" of a stage document: a step from each element of the array,
/// an ending one from any but an object. Anything but an array, or one without an object, gives no steps.
CutSceneScript readCutSceneScript(const Json& steps);

}  // namespace veloria
