/*
 * Sends shop requests to a server and checks what an account is charged and granted. Each test
 * posts through the fixture's call helper, then reads the reply's code and amounts by path or
 * compares the whole stored player. Amounts add up along a test, so the order of its calls
 * matters; the expected sums start from 30 crystals.
 */
#include <fmt/core.h>

#include "server/Client.h"

namespace server {
namespace {

class Shops : public ServerTest {
protected:
    Parsed upload(const Receipt& receipt) const {
        // Both parts travel as Base64, so the quotes inside the purchase JSON cannot break the
        // JSON of the request.
        return call("_saveBuyDataVeloria", "buyData",
                    fmt::format(R"("Type":4, "pData":"{}", "dData":"{}")", toBase64(receipt.purchaseJson),
                                toBase64(receipt.signature)));
    }
};

TEST_F(Shops, WhatCannotBePaidForIsNotSold) {
    const auto hearts = [&](int pack) {
        return call("_buy_heart", "buy", fmt::format(R"("type":0, "numIndex":{})", pack));
    };
    const auto hammers = [&](int item) { return call("_buyItem", "itemBuy", fmt::format(R"("itemNo":"{}")", item)); };
    EXPECT_EQ(hearts(3).code(), 200);
    EXPECT_EQ(hammers(1).code(), 200);
    EXPECT_EQ(hearts(5).code(), 1);
    EXPECT_EQ(hammers(6).code(), 1);
    // Comparing the whole player shows that a refused purchase neither took crystals nor granted
    // anything in part.
    EXPECT_EQ(server->player(), Player{});

    const Parsed bought = hearts(1);
    EXPECT_EQ(bought.code(), 300);
    EXPECT_EQ(bought.number("/buy/0/heart"), 16);
    const Parsed pack = hammers(3);
    EXPECT_EQ(pack.code(), 300);
    EXPECT_EQ(pack.number("/itemData/0/item3"), 6);
    EXPECT_EQ(pack.number("/itemData/0/cash"), 1);
}

TEST_F(Shops, AReceiptPaysItsOwnProductOnceToOneAccount) {
    const Receipt receipt = server->signPurchase("veloria_2");
    restart();
    // The repeat is answered like the first, 30 + 45 = 75, and adds nothing. The new purchase of
    // the same product below pays again: 75 + 45 = 120.
    for (int sent = 0; sent < 2; ++sent) EXPECT_EQ(upload(receipt).number("/buyData/0/cash"), 75);
    EXPECT_EQ(upload(server->signPurchase("veloria_2")).number("/buyData/0/cash"), 120);

    const std::string other = registerGuest();
    session = logIn(other, other);
    EXPECT_EQ(upload(receipt).code(), 20);
}

TEST_F(Shops, ForgedReceiptsAreDropped) {
    Receipt altered = server->signPurchase("veloria_1");
    // Both names have 9 characters, and the signature stays the one made for the old text. The
    // veloria_9 receipt below is signed as it stands and is refused all the same.
    altered.purchaseJson.replace(altered.purchaseJson.find("veloria_1"), 9, "veloria_5");
    for (const Receipt& receipt : {altered, Receipt{altered.purchaseJson, ""}, server->signPurchase("veloria_9")}) {
        EXPECT_EQ(upload(receipt).code(), 20);
    }
    EXPECT_EQ(server->player(), Player{});
}

TEST_F(Shops, TheCouponPaysOnceHoweverItIsTyped) {
    // The order counts: the loosely typed coupon takes the 20 crystals, so the sample spelling
    // after it gets result 2 and none.
    const std::tuple<const char*, int, int> tries[] = {
        {"x' OR 1", 0, 0}, {"veloria 2 star", 1, 20}, {kSampleCoupon, 2, 0}};
    for (const auto& [typed, result, crystals] : tries) {
        const Parsed reply = call("_coupon", "coupon", fmt::format(R"("input_coupon_number":"{}")", typed));
        EXPECT_EQ(reply.number("/output_coupon/0/result"), result) << typed;
        EXPECT_EQ(reply.number("/output_coupon/0/crystal"), crystals) << typed;
    }
    EXPECT_EQ(server->player().crystals, 50);
}

TEST_F(Shops, TheReviewAndTheCreditsGiftPayOnce) {
    EXPECT_EQ(play(10).text("/savePlayData/0/_reviewFlg"), "1");
    // Only the first call reports a grant. Both replies show a balance of 35, so the second added
    // nothing.
    for (const char* granted : {"1", "0"}) {
        const Parsed review = call("_setReviewSystem", "setReviewSystem");
        EXPECT_EQ(review.text("/review/0/result"), granted);
        EXPECT_EQ(review.text("/review/0/crystal"), "35");
    }
    EXPECT_EQ(play(20).text("/savePlayData/0/_reviewFlg"), "0");
    for (int asked = 0; asked < 2; ++asked) {
        const Parsed gift = call("_get_bonus", "getBonus");
        EXPECT_EQ(gift.code(), 300);
        EXPECT_EQ(gift.number("/getBonus/0/cash"), 50);
        EXPECT_EQ(gift.number("/getBonus/0/item6"), 1);
    }
}

}  // namespace
}  // namespace server
