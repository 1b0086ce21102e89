#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/app/Json.h"
#include "game/app/StoreFiles.h"

namespace veloria {

/// JSON records that wait in the rows of a store, sealed, until they are settled, so that they outlast the process.
///
/// Row 1 holds the oldest, or "0" while none waits, as it did when a store kept a single record; the rows after it hold
/// the rest, oldest first. Only a record that the store will not take waits in memory, and moves in as soon as it can.
class RecordQueue {
public:
    using Match = std::function<bool(const Json& record)>;

    explicit RecordQueue(Store store) : store(store) {}

    /// Puts a record in place of the oldest one that `same` picks, or after all the others when it picks none.
    void put(const std::string& recordText, const Match& same = {});
    /// The oldest record that `isDue` accepts. One that cannot be read is left where it is.
    std::optional<Json> next(const Match& isDue);
    /// Forgets every record that `settled` picks. Should the store keep one, next() passes over it from now on.
    void settle(const Match& settled);

    /// Whether the store holds a record that cannot be read.
    bool holdsUnreadable();
    /// Forgets those, and tells whether there were any.
    bool dropUnreadable();

private:
    struct StoredRecord {
        std::string id;
        std::string sealed;
    };

    std::vector<StoredRecord> storedRecords() const;
    bool insert(const std::string& sealed) const;
    void moveUpNext() const;
    void remove(const std::function<bool(const StoredRecord&)>& picked) const;
    bool isPassedOver(const Json& record) const;
    void saveUnsaved();

    Store store;
    /// Record texts that the store would not take, oldest first.
    std::deque<std::string> unsaved;
    /// Records, serialized, that the store holds but that count no more: settled ones that it would not let go, and
    /// ones that it would not let a later version replace. They are not handed out again while the process runs; after
    /// a restart they come first again, and the server answers a settled one as settled once more, or as unknown once
    /// the account has started another play, so that whoever takes them up must go on to the next.
    std::vector<std::string> passedOver;
};

}  // namespace veloria
