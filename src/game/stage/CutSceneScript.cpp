#include "game/stage/CutSceneScript.h"

#include "game/app/Text.h"

namespace veloria {
namespace {

constexpr std::size_t kMostSteps = 128;

CutSceneStep::Act readAct(const std::string& letter) {
    using enum CutSceneStep::Act;
    return letter == "I" ? Enter : letter == "S" ? Speak : letter == "O" ? Leave : End;
}

}  // namespace

CutSceneScript readCutSceneScript(const Json& steps) {
    CutSceneScript script;
    bool written = false;
    for (const Json& step : steps.elements()) {
        if (script.size() == kMostSteps) break;
        // Anything else keeps its place, as a step that ends the scene there.
        if (!step.isObject()) {
            script.emplace_back();
            continue;
        }
        written = true;
        script.push_back({readAct(step["npcAct"].text()), step["npcId"].integer(), step["npcEmotion"].integer(),
                          step["npcPos"].text() == "L", decodeMessage(step["npcMent"].text())});
    }
    if (!written) script.clear();  // a scene of nothing but ends is no scene
    return script;
}

}  // namespace veloria
