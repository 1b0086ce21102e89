#pragma once

#include <optional>
#include <string>

#include "game/app/RecordQueue.h"

namespace veloria {

/// What a stage produced. Play leaves it in GameApp::pendingResults, where it survives a restart; the world map of the
/// account that played takes it up, uploads a clear and settles it.
struct PlayResultRecord {
    std::string accountSeq;        ///< digits: the account that played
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

/// Results of plays that the world map has not taken up yet. Each waits in the queue of the play-result store for the
/// account that played it, so that a result is never spent on another.
class PendingResults {
public:
    /// Takes the place of the record of the same play, if one waits; else it waits after the others.
    void record(const PlayResultRecord& record);
    /// The oldest result of the player who is logged in.
    std::optional<PlayResultRecord> next();
    /// Forgets the records of that play.
    void settle(const PlayResultRecord& record);

    /// Whether the world map has a result to take up: one of the player's, or one that cannot be read.
    bool waiting();
    /// Forgets the records that cannot be read, and tells whether there were any.
    bool dropUnreadable() { return queue.dropUnreadable(); }

private:
    RecordQueue queue{Store::PlayResult};
};

}  // namespace veloria
