// Everything that is bought, and the gifts of crystals.

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "server/LocalServer.h"
#include "server/api/Call.h"

namespace server {
namespace {

struct HeartPack {
    int hearts;
    int price;
};

struct CrystalPack {
    std::string_view productId;
    int crystals;
};

// A pack's position here is the request's `numIndex`, so reordering the rows changes what a
// request buys. Larger packs cost less per heart: 5 hearts for 5 crystals, but 150 for 100.
constexpr HeartPack kHeartPacks[] = {{5, 5}, {11, 10}, {24, 20}, {65, 50}, {150, 100}};
constexpr CrystalPack kCrystalPacks[] = {
    {"veloria_1", 18}, {"veloria_2", 45}, {"veloria_3", 100}, {"veloria_4", 325}, {"veloria_5", 700}};
// Found by `itemNo`. One price pays for kHammersInPack hammers together, so 19 crystals buy three
// of kind 0.
constexpr int kHammerPrices[Player::kHammerKinds] = {19, 39, 28, 19};
constexpr int kHammersInPack = 3;
constexpr int kItemsInTotals = 8;

constexpr int kReviewCrystals = 5;
constexpr int kCreditsCrystals = 15;
constexpr int kCouponCrystals = 20;

// Replies carry these as plain numbers, so renumbering them would change what the client reads.
enum CouponResult { kCouponInvalid = 0, kCouponRedeemed = 1, kCouponUsed = 2 };

// A refusal leaves the balance as it was, so callers can return at once with nothing to undo. A
// price equal to the balance is accepted and leaves 0.
bool pay(Player& player, int price) {
    if (player.crystals < price) return false;
    player.crystals -= price;
    return true;
}

Json buyHearts(Call& call) {
    const int index = call.fields.number("numIndex");
    require(index >= 0 && index < std::ssize(kHeartPacks), "no such pack");
    Account& caller = call.caller;
    if (!pay(caller, kHeartPacks[index].price)) return reply(kTooFewCrystals);
    caller.hearts += kHeartPacks[index].hearts;
    return reply(kDone).add("buy", Json::record({{"coin", 0}, {"cash", caller.crystals}, {"heart", caller.hearts}}));
}

Json buyHammers(Call& call) {
    const int hammer = call.fields.number("itemNo");
    require(hammer >= 0 && hammer < Player::kHammerKinds, "no such hammer");
    if (!pay(call.caller, kHammerPrices[hammer])) return reply(kTooFewCrystals);
    call.caller.items[hammer] += kHammersInPack;
    return reply(kDone).add("itemData", totals(call.caller));
}

/// The store's own account of the purchase, if the store signed it. The request's other fields prove nothing.
std::optional<Fields> signedPurchase(Call& call) {
    const std::string purchase = fromBase64(call.fields.text("pData"));
    // The signature is compared over the decoded bytes and those same bytes are parsed next, so
    // the product and token used later are the ones that were signed.
    if (fromBase64(call.fields.text("dData")) != sign(call.store.secret(Secret::ReceiptKey), purchase)) return {};
    return Fields::parse(purchase);
}

Json creditPurchase(Call& call) {
    const auto purchase = signedPurchase(call);
    if (!purchase) return reply(kReceiptRejected);
    // The crystals due come from the table, and an unknown product is refused before its token is
    // recorded.
    const auto pack = std::ranges::find(kCrystalPacks, purchase->text("productId"), &CrystalPack::productId);
    if (pack == std::end(kCrystalPacks)) return reply(kReceiptRejected);

    const std::string token = purchase->text("purchaseToken");
    // Whether a row was inserted decides whether crystals are added. When the token is already
    // recorded, the same account gets its current totals with nothing added, so a repeated call
    // still succeeds; another account is refused.
    if (call.database.change("INSERT OR IGNORE INTO purchases VALUES (?, ?)", {token, call.caller.number})) {
        call.caller.crystals += pack->crystals;
    } else if (call.database.number("SELECT account FROM purchases WHERE token = ?", {token}) != call.caller.number) {
        return reply(kReceiptRejected);
    }
    return reply().add("buyData", totals(call.caller));
}

Json rewardReview(Call& call) {
    // The exchange sets the flag and hands back its old value, so the first call adds 5 crystals
    // and reports 1, while later calls add nothing and report 0.
    const bool first = std::exchange(call.caller.review, 1) == 0;
    if (first) call.caller.crystals += kReviewCrystals;
    return reply().add("review", Json::record({{"crystal", digits(call.caller.crystals)}, {"result", digits(first)}}));
}

Json giveCreditsGift(Call& call) {
    if (std::exchange(call.caller.items[Player::kGiftTakenItem], 1) == 0) call.caller.crystals += kCreditsCrystals;
    return reply(kDone).add("getBonus", totals(call.caller));
}

/// The game turns separators into blanks, and players type either case.
std::string couponCode(std::string typed) {
    std::erase(typed, ' ');
    // `std::toupper` is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast to unsigned char first. "ab 12" ends up as "AB12".
    for (char& letter : typed) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return typed;
}

Json couponReply(CouponResult result, int crystals = 0) {
    return reply().add("output_coupon", Json::record({{"result", static_cast<int>(result)}, {"crystal", crystals}}));
}

Json redeemCoupon(Call& call) {
    const std::string code = couponCode(call.fields.text("input_coupon_number"));
    // The typed code has lost its blanks and lower-case letters by now, so kSampleCoupon can match
    // only if it has neither.
    if (code != kSampleCoupon) return couponReply(kCouponInvalid);
    // The row pairs account and code, and is written before the crystals are added: a second
    // attempt inserts nothing and stops here.
    if (!call.database.change("INSERT OR IGNORE INTO coupons VALUES (?, ?)", {call.caller.number, code})) {
        return couponReply(kCouponUsed);
    }
    call.caller.crystals += kCouponCrystals;
    return couponReply(kCouponRedeemed, kCouponCrystals);
}

constexpr Route kRoutes[] = {
    {"/api/_buy_heart.php", "buy", buyHearts},
    {"/api/_buyItem.php", "itemBuy", buyHammers},
    {"/api/_saveBuyDataVeloria.php", "buyData", creditPurchase},
    {"/api/_setReviewSystem.php", "setReviewSystem", rewardReview},
    {"/api/_get_bonus.php", "getBonus", giveCreditsGift},
    {"/api/_coupon.php", "coupon", redeemCoupon},
};

}  // namespace

// The wallet goes out as an array of one record, with `item0` to `item7` taken from the first
// kItemsInTotals slots; the player's items must have at least that many.
Json totals(const Player& player) {
    Json wallet = Json::object({{"coin", 0}, {"cash", player.crystals}});
    for (int item = 0; item < kItemsInTotals; ++item) wallet.add(fmt::format("item{}", item), player.items[item]);
    return Json::array({wallet});
}

std::span<const Route> shopRoutes() { return kRoutes; }

}  // namespace server
