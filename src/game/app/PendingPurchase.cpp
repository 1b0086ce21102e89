#include "game/app/PendingPurchase.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/app/Cipher.h"
#include "game/app/GameApp.h"
#include "game/app/Stores.h"
#include "game/app/Text.h"

namespace veloria {
namespace {

/// The buyer of a purchase that finished before anyone had logged in. It goes to whoever does.
constexpr int kUnknownBuyer = 0;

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

bool isStored(const Json& record) {
    const auto stored = readSealedRecord(Store::Purchase);
    return stored && stored->serialized() == record.serialized();
}

bool isOwn(const Json& record) {
    const int buyer = record["buyAccountSeq"].number();
    return buyer == kUnknownBuyer || buyer == leadingNumber(app().accountSeq);
}

}  // namespace

void PendingPurchase::record(const std::string& purchaseJson, const std::string& signature) {
    unsaved.push_back(recordText(purchaseJson, signature));
    saveOldest();
}

void PendingPurchase::saveOldest() {
    if (unsaved.empty()) return;
    if (!readSealedRecord(Store::Purchase)) writeSealedRecord(Store::Purchase, unsaved.front());
    if (isStored(parsed(unsaved.front()))) unsaved.pop_front();
}

std::optional<Json> PendingPurchase::next() {
    std::erase_if(unsaved, [](const std::string& text) { return !isOwn(parsed(text)); });
    if (const auto stored = readSealedRecord(Store::Purchase); stored && !isOwn(*stored)) {
        clearSealedRecord(Store::Purchase);
    }
    saveOldest();
    if (!unsaved.empty()) return parsed(unsaved.front());  // these are the ones that a restart would lose

    const auto stored = readSealedRecord(Store::Purchase);
    return stored && isOwn(*stored) ? stored : std::nullopt;
}

void PendingPurchase::settle(const Json& settled) {
    std::erase_if(unsaved, [&](const std::string& text) { return parsed(text).serialized() == settled.serialized(); });
    if (isStored(settled)) clearSealedRecord(Store::Purchase);
}

}  // namespace veloria
