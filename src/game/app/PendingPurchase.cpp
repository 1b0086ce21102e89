/*
 * Writes a finished store purchase as one JSON record and queues it until the server settles it.
 * record() adds the logged-in account as buyer, next() gives back the first record that this
 * account may claim, and settle() removes it by comparing content.
 */
#include "game/app/PendingPurchase.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/app/Cipher.h"
#include "game/app/GameApp.h"
#include "game/app/Text.h"

namespace veloria {
namespace {

/// The buyer of a purchase that finished before anyone had logged in. It goes to whoever does.
constexpr int kUnknownBuyer = 0;

std::string recordText(const std::string& purchaseJson, const std::string& signature) {
    // A purchase that cannot be parsed leaves the order id and token empty, while pData still
    // carries the original text whole.
    const Json purchase = Json::parse(purchaseJson).value_or(Json());
    // "veloria_3" is found at position 2, which becomes the Type.
    const auto product = std::ranges::find(kCrystalProductIds, purchase["productId"].text());
    return fmt::format(
        R"({{ "buyAccountSeq":{}, "Type" : "{}",  "transactionID" : "{}" , "transactionReceipt" : "{}" , )"
        R"("friend_AccountSeq" : "{}" , "pData" : "{}" , "dData" : "{}" }})",
        leadingNumber(app().accountSeq), product == kCrystalProductIds.end() ? 0 : product - kCrystalProductIds.begin(),
        escapeJson(purchase["orderId"].text()), escapeJson(purchase["purchaseToken"].text()),
        app().purchaseFriendAccountSeq, base64_encode(purchaseJson), base64_encode(signature));
}

bool isOwn(const Json& record) {
    const int buyer = record["buyAccountSeq"].number();
    return buyer == kUnknownBuyer || buyer == leadingNumber(app().accountSeq);
}

}  // namespace

void PendingPurchase::record(const std::string& purchaseJson, const std::string& signature) {
    queue.put(recordText(purchaseJson, signature));
}

std::optional<Json> PendingPurchase::next() { return queue.next(isOwn); }

void PendingPurchase::settle(const Json& settled) {
    // The record has no id of its own, so its whole text identifies it; identical copies go
    // together.
    queue.settle([&](const Json& record) { return record.serialized() == settled.serialized(); });
}

}  // namespace veloria
