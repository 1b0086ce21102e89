#include "game/app/PendingPurchase.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "game/app/Cipher.h"
#include "game/app/GameApp.h"
#include "game/app/Stores.h"
#include "game/app/Text.h"

namespace veloria {
namespace {

/// The buyer of a purchase that finished before anyone had logged in. It goes to whoever does.
constexpr int kUnknownBuyer = 0;

/// Row 1 is where a single record has always been kept, and "0" there means that none is pending.
constexpr std::string_view kFirstRow = "1";
constexpr std::string_view kNoPurchase = "0";
constexpr std::string_view kSetFirstRow = "UPDATE _DATA SET _DATA = ? WHERE id = 1";
constexpr std::string_view kDeleteRow = "DELETE FROM _DATA WHERE id = ?";

struct StoredRecord {
    std::string id;
    std::string sealed;
};

std::string recordText(const std::string& purchaseJson, const std::string& signature) {
    const Json purchase = Json::parse(purchaseJson).value_or(Json());
    const auto product = std::ranges::find(kCrystalProductIds, purchase["productId"].text());
    return fmt::format(
        R"({{ "buyAccountSeq":{}, "Type" : "{}",  "transactionID" : "{}" , "transactionReceipt" : "{}" , )"
        R"("friend_AccountSeq" : "{}" , "pData" : "{}" , "dData" : "{}" }})",
        leadingNumber(app().accountSeq), product == kCrystalProductIds.end() ? 0 : product - kCrystalProductIds.begin(),
        escapeJson(purchase["orderId"].text()), escapeJson(purchase["purchaseToken"].text()),
        app().purchaseFriendAccountSeq, base64_encode(purchaseJson), base64_encode(signature));
}

Json parsed(const std::string& recordText) { return Json::parse(recordText).value(); }

bool isOwn(const Json& record) {
    const int buyer = record["buyAccountSeq"].number();
    return buyer == kUnknownBuyer || buyer == leadingNumber(app().accountSeq);
}

/// Every record in the store, readable or not, oldest first.
std::vector<StoredRecord> storedRecords() {
    std::vector<StoredRecord> records;
    for (StoreRow& row : runStatement(Store::Purchase, "SELECT id, _DATA FROM _DATA ORDER BY id")) {
        if (row[1].size() > kNoPurchase.size()) records.push_back({std::move(row[0]), std::move(row[1])});
    }
    return records;
}

/// Row 1 takes a record only while no other is pending, so that it always holds the oldest.
bool store(const std::string& sealed) {
    const bool firstRowFree = storedRecords().empty();
    return (firstRowFree && runChange(Store::Purchase, kSetFirstRow, {sealed})) ||
           runChange(Store::Purchase, "INSERT INTO _DATA (_DATA) VALUES (?)", {sealed});
}

/// Moves the next oldest record into row 1, whose own has been settled. Should the process end between the two
/// writes, the record stands twice, and settling it takes both.
void moveUpNext() {
    const std::vector<StoredRecord> records = storedRecords();
    const auto next = std::ranges::find_if(records, [](const StoredRecord& stored) { return stored.id != kFirstRow; });
    if (next == records.end()) {
        runChange(Store::Purchase, kSetFirstRow, {kNoPurchase});
    } else if (runChange(Store::Purchase, kSetFirstRow, {next->sealed})) {
        runChange(Store::Purchase, kDeleteRow, {next->id});
    }
}

}  // namespace

void PendingPurchase::record(const std::string& purchaseJson, const std::string& signature) {
    unsaved.push_back(recordText(purchaseJson, signature));
    saveUnsaved();
}

void PendingPurchase::saveUnsaved() {
    while (!unsaved.empty() && store(sealRecord(unsaved.front()))) unsaved.pop_front();
}

std::optional<Json> PendingPurchase::next() {
    saveUnsaved();
    const auto isDue = [this](const Json& record) {
        return isOwn(record) && std::ranges::find(settledButStored, record.serialized()) == settledButStored.end();
    };
    for (const StoredRecord& stored : storedRecords()) {
        if (auto record = openSealedRecord(stored.sealed); record && isDue(*record)) return record;
    }
    const auto due = std::ranges::find_if(unsaved, [&](const std::string& text) { return isDue(parsed(text)); });
    return due == unsaved.end() ? std::nullopt : std::optional(parsed(*due));
}

void PendingPurchase::settle(const Json& settled) {
    const auto isSettled = [&](const Json& record) { return record.serialized() == settled.serialized(); };
    std::erase_if(unsaved, [&](const std::string& text) { return isSettled(parsed(text)); });
    bool firstSettled = false;
    for (const StoredRecord& stored : storedRecords()) {
        const auto record = openSealedRecord(stored.sealed);
        if (!record || !isSettled(*record)) continue;
        if (stored.id == kFirstRow) {
            firstSettled = true;
        } else {
            runChange(Store::Purchase, kDeleteRow, {stored.id});
        }
    }
    if (firstSettled) moveUpNext();

    const bool stillStored = std::ranges::any_of(storedRecords(), [&](const StoredRecord& stored) {
        const auto record = openSealedRecord(stored.sealed);
        return record && isSettled(*record);
    });
    if (stillStored) settledButStored.push_back(settled.serialized());
}

}  // namespace veloria
