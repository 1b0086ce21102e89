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
    for (const Json& step : steps.objects()) {
        if (script.size() == kMostSteps) break;
        script.push_back({readAct(step["npcAct"].text()), step["npcId"].integer(), step["npcEmotion"].integer(),
                          step["npcPos"].text() == "L", decodeMessage(step["npcMent"].text())});
    }
    return script;
}

}  // namespace veloria
