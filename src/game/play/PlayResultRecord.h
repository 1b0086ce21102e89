#pragma once

#include <optional>
#include <string>

namespace veloria {

/// What a stage produced. Play leaves it in Store::PlayResult, where it survives a restart; the world map reads it,
/// uploads it and clears it.
struct PlayResultRecord {
    std::string accountSeq;        ///< digits
    std::string playSessionToken;  ///< digits: the session in which the stage was played
    int playToken = 0;
    int resultScore = 0;  ///< raw
    int stageNum = 0;
    int resultStar = 0;
    int clearType = 0;    ///< 0 failed or given up; play writes 1 for a clear, but any other value is one
    std::string mapData;  ///< the level-data reply, so that the stage can be replayed without fetching it

    bool cleared() const { return clearType != 0; }
    bool operator==(const PlayResultRecord&) const = default;
};

/// Replaces the waiting record. A store that cannot be written keeps what it held.
void writePlayResult(const PlayResultRecord& record);
/// Nothing when no record waits or it cannot be opened; `hasSealedRecord(Store::PlayResult)` tells which.
std::optional<PlayResultRecord> readPlayResult();
void clearPlayResult();

}  // namespace veloria
