#include "game/world/LevelData.h"

#include <algorithm>

#include "game/app/Cipher.h"
#include "game/board/StageDocument.h"

namespace veloria {
namespace {

/// 1 to 3: the highest kind in the first row that has any.
int miniMonsterKind(const Json& tiles) {
    for (const Json& row : tiles.objects()) {
        int kind = 0;
        for (int column = 1; column <= boardWidth; ++column) {
            const int code = row[std::to_string(column)].integer();
            if (isMiniMonsterCode(code)) kind = std::max(kind, code - BlockCode::kMiniMonster + 1);
        }
        if (kind != 0) return kind;
    }
    return 0;
}

/// The briefing counts only the darkness that spreads, and speaks of stones only if there are some to break.
Mission briefedMission(StageDocument stage) {
    if (stage.objects.stonesLeft == 0) stage.objects.stonePeriod = 0;
    Mission mission = stage.mission();
    if (mission.kind == MissionKind::DirtyDarkness) {
        mission.count = static_cast<int>(std::ranges::count(stage.regions, TileKind::DirtyDarkness));
    }
    return mission;
}

/// Only stones and ice that are there to break come back; of the two, the ice's rule is told.
int movesPerSpawn(const MissionObjects& objects) {
    if (objects.iceLeft != 0 && objects.icePeriod != 0) return objects.icePeriod;
    if (objects.stonesLeft != 0 && objects.stonePeriod != 0) return objects.stonePeriod;
    return 0;
}

StageGoal goalOf(const StageDocument& stage, const Json& tiles) {
    const Mission mission = briefedMission(stage);
    return {.goalType = mission.kind,
            .goalCount = mission.count,
            .movesPerSpawn = movesPerSpawn(stage.objects),
            .goalVariant = stage.stageType,
            .miniMonsterMood = miniMonsterKind(tiles)};
}

}  // namespace

std::optional<LevelData> readLevelData(const Json& reply) {
    const std::string document = reply["data"]["gameData"]["mapInfo"].text();
    const std::optional<Json> json = parseOrReport(base64_decode(document));
    if (!json || !json->isObject()) return std::nullopt;
    const StageDocument stage = readStageDocument(document).value();
    return LevelData{document, goalOf(stage, (*json)["tiles"]), readCutSceneScript((*json)["cinemaCutSceneStart"]),
                     readCutSceneScript((*json)["cinemaCutSceneClear"]), stage.failMessage.npcIndex};
}

}  // namespace veloria
