/*
 * Converts play results to and from JSON records and keeps them in a queue until the world map has
 * dealt with them. record() replaces an earlier record of the same play, next() gives the oldest
 * one of the logged-in account, and settle() removes what matches the play.
 */
#include "game/app/PlayResultRecord.h"

#include <fmt/core.h>

#include "game/app/GameApp.h"

namespace veloria {
namespace {

// Gives the number as text, to compare with app().accountSeq; a record without the field gives
// "0".
std::string accountOf(const Json& json) { return std::to_string(json["accountSeq"].integer64()); }

PlayResultRecord fromJson(const Json& json) {
    return PlayResultRecord{.accountSeq = accountOf(json),
                            .playSessionToken = std::to_string(json["playSessionToken"].integer64()),
                            .playToken = json["playToken"].integer(),
                            .resultScore = json["resultScore"].integer(),
                            .stageNum = json["stageNum"].integer(),
                            .resultStar = json["resultStar"].integer(),
                            .clearType = json["clearType"].integer(),
                            .mapData = json["mapData"].text()};
}

// The account and session are written without quotes, since integer64() reads only JSON integers;
// both must therefore be digits, or the record will not parse.
std::string recordText(const PlayResultRecord& record) {
    return fmt::format(R"({{ "accountSeq":{}, "playSessionToken" : {}, "playToken" : {}, "resultScore" : {}, )"
                       R"("stageNum" : {} , "resultStar" : {} , "clearType" : {} , "mapData" : "{}"  }})",
                       record.accountSeq, record.playSessionToken, record.playToken, record.resultScore,
                       record.stageNum, record.resultStar, record.clearType, escapeJson(record.mapData));
}

/// A play is known by its account and the token that the server gave for it.
RecordQueue::Match samePlay(const PlayResultRecord& play) {
    // Copies are captured, so the match does not depend on the lifetime of the play it was made
    // from.
    return [account = play.accountSeq, token = play.playToken](const Json& json) {
        return accountOf(json) == account && json["playToken"].integer() == token;
    };
}

bool isOwn(const Json& json) { return accountOf(json) == app().accountSeq; }

}  // namespace

void PendingResults::record(const PlayResultRecord& record) { queue.put(recordText(record), samePlay(record)); }

std::optional<PlayResultRecord> PendingResults::next() {
    const std::optional<Json> json = queue.next(isOwn);
    return json ? std::optional(fromJson(*json)) : std::nullopt;
}

void PendingResults::settle(const PlayResultRecord& record) { queue.settle(samePlay(record)); }

// next() goes first and so also tries to save results still held in memory.
bool PendingResults::waiting() { return next() || queue.holdsUnreadable(); }

}  // namespace veloria
