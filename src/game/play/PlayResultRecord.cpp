/*
 * Stores the outcome of a stage as one sealed JSON text and reads it back. The writer and the
 * reader name each key separately, so a renamed or added field has to change in both.
 */
#include "game/play/PlayResultRecord.h"

#include <fmt/core.h>

#include "game/app/Stores.h"

namespace veloria {

void writePlayResult(const PlayResultRecord& record) {
    // The first two values are strings but go in without quotes, so they must hold digits: an
    // empty one would leave a gap that is not JSON. The map data is itself a reply text, hence the
    // escaping inside its quotes. Doubled braces are how fmt prints a single one.
    writeSealedRecord(
        Store::PlayResult,
        fmt::format(R"({{ "accountSeq":{}, "playSessionToken" : {}, "playToken" : {}, "resultScore" : {}, )"
                    R"("stageNum" : {} , "resultStar" : {} , "clearType" : {} , "mapData" : "{}"  }})",
                    record.accountSeq, record.playSessionToken, record.playToken, record.resultScore, record.stageNum,
                    record.resultStar, record.clearType, escapeJson(record.mapData)));
}

std::optional<PlayResultRecord> readPlayResult() {
    const std::optional<Json> stored = readSealedRecord(Store::PlayResult);
    if (!stored) return std::nullopt;
    const Json& json = *stored;
    return PlayResultRecord{.accountSeq = std::to_string(json["accountSeq"].integer64()),
                            .playSessionToken = std::to_string(json["playSessionToken"].integer64()),
                            .playToken = json["playToken"].integer(),
                            .resultScore = json["resultScore"].integer(),
                            .stageNum = json["stageNum"].integer(),
                            .resultStar = json["resultStar"].integer(),
                            .clearType = json["clearType"].integer(),
                            .mapData = json["mapData"].text()};
}

void clearPlayResult() { clearSealedRecord(Store::PlayResult); }

}  // namespace veloria
