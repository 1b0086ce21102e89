/*
 * Keeps records in a store table until they are settled, oldest first, and bridges writes that
 * fail. New text waits in unsaved until insert() succeeds, which put() and next() both attempt. A
 * settled or outdated row that could not be removed or rewritten is noted in passedOver, so that
 * next() does not give it again. Rows hold sealed text, which is opened for each search; next()
 * and settle() skip a row that does not open, and dropUnreadable() removes it.
 */
#include "game/app/RecordQueue.h"

#include <algorithm>

#include "game/app/StoreStatements.h"
#include "game/app/Stores.h"

namespace veloria {
namespace {

/// Row 1 is where a single record has always been kept, and "0" there means that none waits.
constexpr std::string_view kFirstRow = "1";
constexpr std::string_view kNoRecord = "0";

Json parsed(const std::string& recordText) { return Json::parse(recordText).value_or(Json()); }

}  // namespace

/// Every record in the store, readable or not, oldest first.
std::vector<RecordQueue::StoredRecord> RecordQueue::storedRecords() const {
    std::vector<StoredRecord> records;
    for (StoreRow& row : runStatement(store, sql::kQueueRows)) {
        // Only text longer than "0" counts, so neither the marker nor an empty row is taken for a
        // record.
        if (row[1].size() > kNoRecord.size()) records.push_back({std::move(row[0]), std::move(row[1])});
    }
    return records;
}

/// Row 1 takes a record only while no other waits, so that it always holds the oldest.
bool RecordQueue::insert(const std::string& sealed) const {
    const bool firstRowFree = storedRecords().empty();
    return (firstRowFree && runChange(store, sql::kQueueSetFirstRow, {sealed})) ||
           runChange(store, sql::kQueueInsert, {sealed});
}

/// Moves the next oldest record into row 1, whose own has gone. Should the process end between the two writes, the
/// record stands twice, and settling it takes both.
void RecordQueue::moveUpNext() const {
    const std::vector<StoredRecord> records = storedRecords();
    // With rows 1, 4 and 7, the text of row 4 is copied into row 1 and row 4 is deleted, which
    // leaves 1 and 7.
    const auto next = std::ranges::find_if(records, [](const StoredRecord& stored) { return stored.id != kFirstRow; });
    if (next == records.end()) {
        runChange(store, sql::kQueueSetFirstRow, {kNoRecord});
    } else if (runChange(store, sql::kQueueSetFirstRow, {next->sealed})) {
        // Deleted only after the copy succeeded, so the record stands in at least one row
        // throughout.
        runChange(store, sql::kQueueDeleteRow, {next->id});
    }
}

void RecordQueue::remove(const std::function<bool(const StoredRecord&)>& picked) const {
    bool firstPicked = false;
    for (const StoredRecord& stored : storedRecords()) {
        if (!picked(stored)) continue;
        if (stored.id == kFirstRow) {
            // Put off until the other picked rows have been deleted, or moveUpNext() could move
            // one of them up.
            firstPicked = true;
        } else {
            runChange(store, sql::kQueueDeleteRow, {stored.id});
        }
    }
    if (firstPicked) moveUpNext();
}

// Compared by content, not by row id, because moveUpNext() changes the row a record stands in.
bool RecordQueue::isPassedOver(const Json& record) const {
    return std::ranges::find(passedOver, record.serialized()) != passedOver.end();
}

// Stops at the first failure, so that waiting texts reach the store in their order, and drops a
// text from memory only once it is stored.
void RecordQueue::saveUnsaved() {
    while (!unsaved.empty() && insert(sealRecord(unsaved.front()))) unsaved.pop_front();
}

void RecordQueue::put(const std::string& recordText, const Match& same) {
    if (same) {
        const auto inMemory =
            std::ranges::find_if(unsaved, [&](const std::string& text) { return same(parsed(text)); });
        if (inMemory != unsaved.end()) {
            *inMemory = recordText;
            return saveUnsaved();
        }
        for (const StoredRecord& stored : storedRecords()) {
            const auto record = openSealedRecord(stored.sealed);
            if (!record || isPassedOver(*record) || !same(*record)) continue;
            // Rewriting the row keeps the record's place in the queue.
            if (runChange(store, sql::kQueueSetRow, {sealRecord(recordText), stored.id})) return;
            passedOver.push_back(record->serialized());  // the later version waits in memory instead
            break;
        }
    }
    unsaved.push_back(recordText);
    saveUnsaved();
}

std::optional<Json> RecordQueue::next(const Match& isDue) {
    saveUnsaved();
    const auto due = [&](const Json& record) { return isDue(record) && !isPassedOver(record); };
    for (const StoredRecord& stored : storedRecords()) {
        // Stored rows come before memory, as the unsaved texts are the later arrivals.
        if (auto record = openSealedRecord(stored.sealed); record && due(*record)) return record;
    }
    const auto inMemory = std::ranges::find_if(unsaved, [&](const std::string& text) { return due(parsed(text)); });
    return inMemory == unsaved.end() ? std::nullopt : std::optional(parsed(*inMemory));
}

void RecordQueue::settle(const Match& settled) {
    std::erase_if(unsaved, [&](const std::string& text) { return settled(parsed(text)); });
    const auto isSettled = [&](const StoredRecord& stored) {
        const auto record = openSealedRecord(stored.sealed);
        return record && settled(*record);
    };
    remove(isSettled);
    for (const StoredRecord& stored : storedRecords()) {
        // What still matches after remove() could not be deleted, so it is hidden from next(). The
        // dereference holds because isSettled() has just opened the same row.
        if (isSettled(stored)) passedOver.push_back(openSealedRecord(stored.sealed)->serialized());
    }
}

bool RecordQueue::holdsUnreadable() {
    return std::ranges::any_of(storedRecords(),
                               [](const StoredRecord& stored) { return !openSealedRecord(stored.sealed); });
}

bool RecordQueue::dropUnreadable() {
    if (!holdsUnreadable()) return false;
    remove([](const StoredRecord& stored) { return !openSealedRecord(stored.sealed); });
    // True means that unreadable rows were found, not that each deletion succeeded.
    return true;
}

}  // namespace veloria
