/*
 * Buys hearts, hammers and crystals from the three shops against a test server and checks that
 * each purchase is paid and credited once. Heart and hammer purchases are single requests that are
 * resent a few times when the network fails. Crystal purchases take a longer way: the platform's
 * store delivers a receipt, the game writes it sealed to the purchase store on disk, uploads it,
 * and frees the row once the server has settled it. The later fixtures break that way at different
 * points, restart the game, reopen the shop and compare the crystals on both sides with the rows
 * left on disk.
 */
#include <fmt/core.h>

#include <filesystem>
#include <map>

#include "game/app/Cipher.h"
#include "game/app/KakaoDelegate.h"
#include "game/app/Stores.h"
#include "game/shop/ChargeCrystalLayer.h"
#include "game/shop/ChargeHeartLayer.h"
#include "game/shop/buyItemLayer.h"
#include "support/game/PopupFixture.h"

namespace veloria {
namespace {

using namespace notification;
using server::Fault;

constexpr auto kHeartPath = "/api/_buy_heart.php";
constexpr auto kItemPath = "/api/_buyItem.php";
constexpr auto kPurchasePath = "/api/_saveBuyDataVeloria.php";

// posted holds the notifications named in record(), and most tests read from it whether a shop
// closed and where it sent the player. begin() starts a fresh player, and resume() alone starts
// the game again on what the server and the disk still hold.
class Shops : public PopupFixture {
protected:
    void begin(int crystals) {
        // Set on the server before the login, so that the game gets the number with its player
        // data.
        server.editPlayer([=](server::Player& player) { player.crystals = crystals; });
        resume();
    }

    void resume(Login login = Login::Guest) {
        start(login);
        record({kChargeHeartLayerCall, kPlayLayerChargeCrystalLayerCall, kReOpenCrystalLayerCall, kBuyItemCall,
                kBuyItemLayerCall, kOpenGeveMeHeartLayerCall});
    }

    void openHearts() {
        open<ChargeHeartLayer>()->ChargeHeartLayerLayer(PopupEntryMode::Drop);
        // Lets the shop finish its entry before anything is tapped; the other shops wait in the
        // same way.
        runFor(1);
    }

    void openItem(int item) {
        open<buyItemLayer>()->buyItemLayerLayer(item);
        runFor(1);
    }

    void openCrystals(PopupEntryMode mode = PopupEntryMode::Drop) {
        auto* shop = open<ChargeCrystalLayer>();
        shop->setTag(kCrystalShopTag);
        shop->ChargeCrystalLayerLayer(mode);
        runFor(1);
    }

    // The five shelves are 60 apart, from 397 for shelf 0 down to 157 for shelf 4.
    void tapShelf(int shelf) { tap({260, 397 - 60 * shelf}); }

    /// Taps a price twice in a hurry, and then its confirmation. Unless told otherwise, it also presses the back key
    /// while the purchase runs and while its banner shows, which must not close the shop.
    void buyAt(Vec2 button, bool pressBackMeanwhile) {
        tap(button);
        // The second tap must neither open another confirmation nor buy twice.
        tap(button);
        runFor(0.4);
        screenshot(find<buyItemLayer>() ? "shop_item_confirm" : "shop_heart_confirm");
        tapText("확인");
        if (pressBackMeanwhile) {
            pressBack();
            runFor(0.6);
            pressBack();
        }
        runFor(3);
    }
    void buyHearts(int pack, bool pressBackMeanwhile = true) { buyAt({260, 397 - 60 * pack}, pressBackMeanwhile); }
    void buyHammers(bool pressBackMeanwhile = true) { buyAt({160, 167}, pressBackMeanwhile); }

    bool closesOnBack() {
        // Takes any recorded notification as the sign of closing, so it starts from an empty list.
        // Afterwards posted holds just what the closing sent, which callers go on to check.
        posted.clear();
        pressBack();
        runFor(1);
        return !posted.empty();
    }
};

TEST_F(Shops, SellEveryHeartPackToTheLastCrystal) {
    // Exactly the price of all five packs together, so each purchase must go through and leave 0
    // at the end.
    begin(185);
    openHearts();
    screenshot("shop_heart");
    record({kWorldMapUISoundCall});
    const auto sound = "WorldMapUISoundCall 1";
    for (int pack = 0; pack < 5; ++pack) {
        posted.clear();
        buyHearts(pack);
        // Each tap on a price sounds, and of the confirmations only the third pack's.
        EXPECT_THAT(posted, testing::Each(sound)) << pack;
        // Two taps make two sounds, and the third pack's confirmation adds one more.
        EXPECT_EQ(posted.size(), pack == 2 ? 3u : 2u) << pack;
    }
    EXPECT_EQ(std::tuple(app().heartCount, app().crystalCount), std::tuple(260, 0));
    EXPECT_TRUE(findLabel("260") && findLabel("Full"));

    posted.clear();
    buyHearts(0);
    // Still five requests: with no crystals left, the shop turns the player away by itself and
    // opens the crystal shop without asking the server.
    EXPECT_EQ(server.requestCount(kHeartPath), 5);
    EXPECT_THAT(posted, ElementsAre(sound, sound, sound, "reOpenCrystalLayerCall 1", "ChargeHeartLayerCall 2"));
}

TEST_F(Shops, ConfirmOneHeartPackAtATimeAndLeaveWithoutTheOthersConfirmations) {
    begin(30);
    record({kReOpenStarRankingLayerCall});
    openHearts();
    for (const int pack : {0, 3, 1}) {
        tapShelf(pack);
        runFor(0.4);
    }
    // Each tap replaces the question before it, so after packs 0, 3 and 1 only the +11 of pack 1
    // may be on screen.
    EXPECT_TRUE(findLabel("+11 하트를 구매할까요?") && !findLabel("+65") && !findLabel("+5 "));
    // Sliding sideways brings what waits a screen to the right into view.
    tapPicture("star_v_l.png");
    runFor(1);
    EXPECT_THAT(posted, ElementsAre("reOpenStarRankingLayerCall 1", "ChargeHeartLayerCall 2"));
    EXPECT_FALSE(findLabel("하트를 구매할까요?"));

    openHearts();
    tapText("하트 요청하기");
    runFor(1);
    EXPECT_THAT(posted, ElementsAre("OpenGeveMeHeartLayerCall 1", "ChargeHeartLayerCall 2"));
}

TEST_F(Shops, SellEveryHammerAndSendThePoorToTheCrystalShop) {
    // The first four numbers are the prices of the hammers. The last 18 remains after them, one
    // short of the 19 that item 0 costs.
    begin(19 + 39 + 28 + 19 + 18);
    for (int item = 0; item < kHammerKinds; ++item) {
        openItem(item);
        screenshot("shop_item");
        buyHammers();
        // Three owned at the start and three in the pack.
        EXPECT_EQ(app().itemCounts[item], 6);
        EXPECT_THAT(posted, ElementsAre("buyItemCall 1", "buyItemLayerCall 1"));
    }
    for (const int believed : {18, 99}) {  // refused by the shop, then by the server
        // Only the game's own number changes; the server still knows 18. With 18 the shop sees
        // that it is too little, while with 99 it sends the request and the server refuses.
        app().crystalCount = believed;
        openItem(0);
        buyHammers();
        EXPECT_THAT(posted, ElementsAre("reOpenCrystalLayerCall 5", "buyItemLayerCall 2"));
    }
    // Four purchases and the one the server refused. The refusal by the shop itself sent nothing.
    EXPECT_EQ(server.requestCount(kItemPath), 5);
}

TEST_F(Shops, UnlockAndCreditNothingAfterAStrangeAnswer) {
    begin(30);
    // One answer that is no JSON, one whose fields are not those of a purchase, and one with a
    // bare result code. None may change the crystals or leave the loading picture up.
    for (const char* reply : {"<html>", R"({"buy":[{"cash":1}],"itemData":[{"cash":1}]})", R"({"resultCode":0})"}) {
        replyWith(kHeartPath, reply);
        openHearts();
        buyHearts(0, false);
        // closesOnBack() also takes the shop away, which leaves the screen clear for the next one.
        EXPECT_TRUE(!findSprite("png/loading_indicator.png") && closesOnBack()) << reply;

        replyWith(kItemPath, reply);
        openItem(0);
        buyHammers(false);
        EXPECT_TRUE(!findSprite("png/loading_indicator.png") && closesOnBack()) << reply;
        EXPECT_EQ(app().crystalCount, 30);
    }
}

TEST_F(Shops, ResendAHeartOrHammerPurchaseThriceAndThenReportTheNetworkOnBothScenes) {
    begin(100);
    record({kConnectInternetErrorWorldLayerCall, kConnectInternetErrorPlayLayerCall});
    const auto buyThrough = [&](const char* path, int failures) {
        posted.clear();
        // The fault covers this one purchase and is lifted straight after, so the next round
        // begins with a working server.
        server.injectFault(path, {Fault::Kind::DropRequest, failures});
        path == kHeartPath ? (openHearts(), buyHearts(0, false)) : (openItem(0), buyHammers(false));
        server.clearFaults();
    };
    for (const char* path : {kHeartPath, kItemPath}) {
        buyThrough(path, 3);
        // Three lost requests and a fourth that arrives, so the purchase succeeds and no network
        // error is reported.
        EXPECT_EQ(server.requestCount(path), 4) << path;
        EXPECT_THAT(posted, Not(Contains(testing::HasSubstr("ConnectInternet")))) << path;

        buyThrough(path, Fault::kAlways);
        // Four more, all lost: after the first and its three repeats the game gives up and tells
        // both scenes.
        EXPECT_EQ(server.requestCount(path), 8) << path;
        EXPECT_THAT(posted, ElementsAre("ConnectInternetErrorWorldLayerCall 1", "ConnectInternetErrorPlayLayerCall 1"))
            << path;
        EXPECT_TRUE(findSprite("png/loading_indicator.png") && !closesOnBack()) << "the app is about to end";
        // The shop no longer closes by itself, so it is removed by hand before the other path is
        // tried.
        map->removeAllChildren();
    }
    // One purchase per path went through: 5 crystals for 5 hearts and 19 for 3 hammers. The lost
    // ones cost nothing.
    EXPECT_EQ(std::tuple(app().crystalCount, app().heartCount, app().itemCounts[0]),
              std::tuple(100 - 5 - 19, 5 + 5, 3 + 3));
}

TEST_F(Shops, SellEveryCrystalPackAndCannotBeLeftMeanwhile) {
    begin(0);
    openCrystals(PopupEntryMode::DropFromItemShop);
    screenshot("shop_crystal");
    for (int product = 0; product < 5; ++product) {
        tapShelf(product);
        // A purchase is running, so neither this tap nor the back key may do anything. If the tap
        // counted, the sum below would be higher by 18 for each time.
        tapShelf(0);
        pressBack();
        runFor(3);
    }
    EXPECT_EQ(app().crystalCount, 18 + 45 + 100 + 325 + 700);
    // Type is the shelf's index, so the fourth request carries 3.
    EXPECT_THAT(server.requests(kPurchasePath).at(3), testing::HasSubstr(R"("Type" : 3 ,)"));
    EXPECT_THAT(posted, IsEmpty());

    record({kReOpenHeartLayerCall, kReOpenStarRankingLayerCall});
    for (const auto* greyed : {"gui_heart_disable.png", "star_v_l_disable.png"}) tapPicture(greyed);
    runFor(0.5);
    EXPECT_THAT(posted, IsEmpty()) << "in play only the crystals answer";

    // The platform's store now gives no answer of its own, so the purchase stays open until the
    // cancel call below.
    host.silent = true;
    record({kChargeCrystalLayerCall});
    tapShelf(0);
    KakaoDelegate::nativeBillingSystemCancel();
    // The cancellation takes effect in the next frame; only then can the shop be left again.
    step();
    EXPECT_TRUE(closesOnBack());
    EXPECT_THAT(posted, ElementsAre("ChargeCrystalLayerCall 5", "PlayLayerChargeCrystalLayerCall 5"));

    // From the fail pop-up the shop closes as any other; only the item shop waits for it to come back.
    openCrystals(PopupEntryMode::DropInPlay);
    EXPECT_TRUE(closesOnBack());
    EXPECT_THAT(posted, ElementsAre("ChargeCrystalLayerCall 1", "PlayLayerChargeCrystalLayerCall 1"));
}

TEST_F(Shops, WithAnUnsettledPurchaseCanBeLeftButSellNothing) {
    begin(0);
    replyWith(kPurchasePath, R"({"resultCode":10})");
    openCrystals();
    runFor(0.5);  // halfway between two ticks
    tapShelf(0);
    runFor(0.9);
    EXPECT_EQ(server.requestCount(kPurchasePath), 0) << "the upload waits for the second tick";
    runFor(2.1);
    // The first purchase is still unsettled, so this shelf must not start another. The count of
    // calls to the store further down shows that it stayed at one.
    tapShelf(1);
    EXPECT_TRUE(closesOnBack());

    replyWith(kPurchasePath, "<html>");
    openCrystals();  // sends the purchase again at once
    tapShelf(1);
    EXPECT_TRUE(closesOnBack());
    EXPECT_EQ(host.calls(java::kPurchase).size(), 1u);

    openCrystals();
    EXPECT_EQ(server.requestCount(kPurchasePath), 3);
    // Three uploads carried the same purchase, and it is credited once.
    EXPECT_EQ(app().crystalCount, 18);
}

TEST_F(Shops, ReportWhateverTheStoreDeliveredButNotAnotherAccountsPurchase) {
    begin(0);
    // The order id contains a quote and a backslash, and the token is 9000 characters long, to
    // show that both survive storing, sealing and sending.
    const std::string awkward = R"({"orderId":"a\"b\\","purchaseToken":")" + std::string(9000, 'x') + R"("})";
    for (const std::string& purchase : {awkward, std::string("not JSON")}) {
        KakaoDelegate::nativeBillingFinshNotification(purchase, "forged");
        step();
        openCrystals();
        // The body has to parse as JSON whatever the purchase contained, and pData must give back
        // the delivered text byte for byte.
        const Json sent = Json::parse(server.requests(kPurchasePath).back()).value()["buyData"];
        EXPECT_EQ(base64_decode(sent["pData"].text()), purchase);
        // From a purchase that cannot be parsed there is no order id to read, so the field is sent
        // empty.
        EXPECT_EQ(sent["transactionID"].text(), purchase == awkward ? "a\"b\\" : "");
        EXPECT_FALSE(hasSealedRecord(Store::Purchase)) << "the server has refused it for good";
    }

    writeSealedRecord(Store::Purchase, R"({"buyAccountSeq":999999})");
    openCrystals();
    EXPECT_TRUE(hasSealedRecord(Store::Purchase)) << "it waits for its buyer";
    // The two uploads from the loop and no third, because the record belongs to another account
    // number.
    EXPECT_EQ(server.requestCount(kPurchasePath), 2);
    EXPECT_EQ(app().crystalCount, 0);
}

TEST_F(Shops, KeepARecordThatCannotBeReadAndSellBesideIt) {
    begin(0);
    const auto stored = [] { return queryText(Store::Purchase, "SELECT _DATA FROM _DATA WHERE id = 1"); };
    // Overwrites the row with text that no key opens. The game can neither send it nor tell what
    // it is, so it must leave it alone.
    runStatement(Store::Purchase, "UPDATE _DATA SET _DATA = ? WHERE id = 1", {"sealed under a key long gone"});
    openCrystals();
    EXPECT_EQ(server.requestCount(kPurchasePath), 0);
    EXPECT_EQ(stored(), "sealed under a key long gone");

    tapShelf(1);
    runFor(3);
    // The new purchase goes its whole way beside the unreadable row, which is still untouched
    // afterwards.
    EXPECT_EQ(std::tuple(app().crystalCount, server.player().crystals), std::tuple(45, 45));
    EXPECT_EQ(stored(), "sealed under a key long gone");
}

/// One purchase of 45 crystals, and something that goes wrong on its way.
class InterruptedPurchase : public Shops {
public:
    // The wait decides how far the purchase gets: 0.2 ends after it is on disk but before the
    // upload, and 3 lets the upload and its repeats finish.
    void buy(float wait) {
        openCrystals();
        tapShelf(1);
        runFor(wait);
    }
    void buyAgainst(Fault fault) {
        server.injectFault(kPurchasePath, std::move(fault));
        buy(3);
        server.clearFaults();
    }
    void restart(Login login = Login::Guest) {
        // Server, disk and store stay as they are; only the running game is replaced, so what it
        // knew in memory alone is gone.
        quit();
        resume(login);
    }
    void finishUnseen(const server::Receipt& receipt) {
        // With every pop-up gone, no shop is there to take the receipt, and the game has to store
        // it by itself. The step afterwards lets it do so.
        map->removeAllChildren();
        KakaoDelegate::nativeBillingFinshNotification(receipt.purchaseJson, receipt.signature);
        step();
    }
    /// A purchase of 18 crystals finds the store taken until the record there is settled; then its requests are lost.
    void finishAnotherDuringUpload() {
        finishUnseen(server.signPurchase("veloria_2"));
        // Keeps a copy of the oldest record, so that it can be settled below without an upload.
        // The 45 crystals of veloria_2 are therefore never credited, and the case expects 18.
        const Json first = app().pendingPurchase.next().value();
        finishUnseen(server.signPurchase("veloria_1"));
        app().pendingPurchase.settle(first);
        server.injectFault(kPurchasePath, {Fault::Kind::DropRequest, Fault::kAlways});
        openCrystals();
        server.clearFaults();
    }
    /// A purchase of 18 crystals finishes while the 45 wait; the shop sends against the fault, and the game restarts.
    void sendTwoAgainst(Fault fault) {
        // Leaves veloria_2 in the store before its upload, so veloria_1 has to queue up behind it.
        buy(0.2);
        finishUnseen(server.signPurchase("veloria_1"));
        server.injectFault(kPurchasePath, std::move(fault));
        openCrystals();
        server.clearFaults();
        restart();
    }
    void withoutStore(const std::function<void()>& action) {
        const std::string path = files().writablePath("_bdata.dat");
        // While the file is away the game can neither read nor write its purchases. Moving it back
        // replaces whatever may have been created there meanwhile.
        std::filesystem::rename(path, path + ".away");
        action();
        std::filesystem::rename(path + ".away", path);
    }
    using Shops::openCrystals;

    /// Each row of the purchase store as its id and the product of its purchase, or its text when it holds none.
    static std::vector<std::string> storedPurchases() {
        std::vector<std::string> rows;
        for (const StoreRow& row : runStatement(Store::Purchase, "SELECT id, _DATA FROM _DATA ORDER BY id")) {
            const auto record = openSealedRecord(row[1]);
            // A row with a purchase reads like "1 veloria_2". A free one shows its raw text, so "1
            // 0" is the first row with nothing in it.
            rows.push_back(row[0] + ' ' + (record ? productOf((*record)["pData"]) : row[1]));
        }
        return rows;
    }
    /// The product of each purchase sent to the server, oldest first.
    std::vector<std::string> sentPurchases() const {
        std::vector<std::string> products;
        for (const std::string& body : server.requests(kPurchasePath)) {
            products.push_back(productOf(Json::parse(body).value()["buyData"]["pData"]));
        }
        return products;
    }
    static std::string productOf(const Json& pData) {
        return Json::parse(base64_decode(pData.text())).value_or(Json())["productId"].text();
    }
};

TEST_F(InterruptedPurchase, KeepEveryPurchaseOnDiskAndCreditThemOldestFirst) {
    begin(0);
    buy(0.2);
    finishUnseen(server.signPurchase("veloria_1"));
    finishUnseen(server.signPurchase("veloria_3"));
    // Checked before any upload, so all three must be on disk, in the order in which they were
    // finished.
    EXPECT_THAT(storedPurchases(), ElementsAre("1 veloria_2", "2 veloria_1", "3 veloria_3"));

    restart();
    openCrystals();
    EXPECT_THAT(sentPurchases(), ElementsAre("veloria_2", "veloria_1", "veloria_3"));
    EXPECT_EQ(std::tuple(app().crystalCount, server.player().crystals), std::tuple(45 + 18 + 100, 45 + 18 + 100));
    // Settled rows go away, and what is left is the one empty row that the store began with.
    EXPECT_THAT(storedPurchases(), ElementsAre("1 0"));
}

TEST_F(InterruptedPurchase, KeepAnotherAccountsPurchaseUntilItsBuyerIsBack) {
    begin(0);
    buy(0.2);
    // The guest's purchase is still in row 1 when another account logs in on the same device.
    restart(Login::Kakao);
    const int othersCrystals = app().crystalCount;
    openCrystals();
    EXPECT_EQ(server.requestCount(kPurchasePath), 0);
    tapShelf(0);
    runFor(3);
    EXPECT_THAT(sentPurchases(), ElementsAre("veloria_1")) << "only the buyer's own";
    // The second account gets 18 for its own purchase and nothing of the guest's 45.
    EXPECT_EQ(std::tuple(app().crystalCount, server.player().crystals),
              std::tuple(othersCrystals + 18, othersCrystals + 18));
    EXPECT_THAT(storedPurchases(), ElementsAre("1 veloria_2"));

    // Back to the guest, whose waiting purchase is now sent and credited to the right account.
    restart();
    openCrystals();
    EXPECT_THAT(sentPurchases(), ElementsAre("veloria_1", "veloria_2"));
    EXPECT_EQ(std::tuple(app().crystalCount, server.player().crystals), std::tuple(45, 45));
    EXPECT_THAT(storedPurchases(), ElementsAre("1 0"));
}

/// Rows that a launch may find in the purchase store, each sealed as `seal` does, and the crystals they bring.
struct LeftInStore {
    const char* name;
    std::vector<std::pair<int, const char*>> rows;  ///< id and product
    // A plain function pointer, so a case can name sealRecord or give a lambda without captures.
    std::string (*seal)(std::string_view record);
    int crystals;
};

// Found by GoogleTest, which prints a case with it. PrintToStringParamName() makes the test's name
// from that text, so it may hold only letters, digits and underscores.
void PrintTo(const LeftInStore& left, std::ostream* out) { *out << left.name; }

class StoreAtLaunch : public InterruptedPurchase, public testing::WithParamInterface<LeftInStore> {
protected:
    /// A record as the builds that kept a single one wrote it.
    static std::string recordOf(const server::Receipt& receipt) {
        const Json purchase = Json::parse(receipt.purchaseJson).value();
        // Doubled braces stand for single ones in the text. Type is the last digit of the product
        // less one as a number, so "veloria_2" gives '2' - '1' = 1, the index of its shelf.
        return fmt::format(
            R"({{ "buyAccountSeq":{}, "Type" : "{}",  "transactionID" : "{}" , "transactionReceipt" : "{}" , )"
            R"("friend_AccountSeq" : "0" , "pData" : "{}" , "dData" : "{}" }})",
            app().accountSeq, purchase["productId"].text().back() - '1', purchase["orderId"].text(),
            purchase["purchaseToken"].text(), base64_encode(receipt.purchaseJson), base64_encode(receipt.signature));
    }
};

TEST_P(StoreAtLaunch, CreditsEachPurchaseOnce) {
    // Has to come before the records are made: the seal and the account number both come from the
    // running, logged-in game.
    begin(0);
    std::map<std::string, std::string> records;
    // Removes the empty first row too, so that the case can insert its own row 1.
    runStatement(Store::Purchase, "DELETE FROM _DATA");
    for (const auto& [id, product] : GetParam().rows) {
        // Rows of the same product share one receipt and one sealed text. In the second case rows
        // 1 and 2 are therefore the same purchase twice.
        if (!records.contains(product)) records[product] = GetParam().seal(recordOf(server.signPurchase(product)));
        runStatement(Store::Purchase, "INSERT INTO _DATA VALUES (?, ?)", {std::to_string(id), records[product]});
    }
    restart();
    openCrystals();
    EXPECT_EQ(std::tuple(app().crystalCount, server.player().crystals),
              std::tuple(GetParam().crystals, GetParam().crystals));
    // One upload per purchase, not per row: the three rows of the second case bring two requests
    // and 45 + 18 crystals.
    EXPECT_EQ(sentPurchases().size(), records.size());
    EXPECT_THAT(storedPurchases(), ElementsAre("1 0"));
}

// The first case is sealed by the game's own session encoding and not by sealRecord, and must
// still open after the restart. The second has a doubled record and a gap before row 4, which may
// neither credit twice nor stop the reading.
const LeftInStore kStoresAtLaunch[] = {
    {"OneRowSealedUnderTheSessionKey",
     {{1, "veloria_2"}},
     [](std::string_view record) { return app().veloriaEncode(record); },
     45},
    {"AMoveCutShort", {{1, "veloria_2"}, {2, "veloria_2"}, {4, "veloria_1"}}, sealRecord, 45 + 18},
};

INSTANTIATE_TEST_SUITE_P(Each, StoreAtLaunch, testing::ValuesIn(kStoresAtLaunch), testing::PrintToStringParamName());

struct Interruption {
    const char* name;
    // Gets the running fixture and does all the damage. It is a plain function pointer, which is
    // why the helpers of InterruptedPurchase are public and the lambdas take the game as an
    // argument.
    void (*happen)(InterruptedPurchase& game);
    int crystals = 45;
};

void PrintTo(const Interruption& interruption, std::ostream* out) { *out << interruption.name; }

class PurchaseSweep : public InterruptedPurchase, public testing::WithParamInterface<Interruption> {};

TEST_P(PurchaseSweep, CreditsExactlyOnce) {
    begin(0);
    GetParam().happen(*this);
    // The first opening may still have to deliver what the interruption held up. The second must
    // change nothing, which would show a purchase credited twice.
    for (int opening = 0; opening < 2; ++opening) {
        openCrystals();
        EXPECT_EQ(app().crystalCount, GetParam().crystals);
        EXPECT_EQ(server.player().crystals, GetParam().crystals);
    }
    EXPECT_FALSE(app().pendingPurchase.next());
}

using Game = InterruptedPurchase;
using enum Fault::Kind;

// Cases that end in a restart rely on the disk alone; the others go on in the same game. Unless a
// case gives its own sum, the 45 crystals of veloria_2 have to arrive.
const Interruption kInterruptions[] = {
    {"RestartBeforeUpload", [](Game& game) { game.buy(0.2), game.restart(); }},
    {"RestartWithNewSessionKey", [](Game& game) { game.buy(0.2), game.server.rotateSessionKey(), game.restart(); }},
    {"OneLostRequest", [](Game& game) { game.buyAgainst({DropRequest}); }},
    {"OneLostReply", [](Game& game) { game.buyAgainst({DropReply}); }},
    {"EveryRequestLost",
     [](Game& game) {
         // The server never saw the purchase, so everything depends on the record being kept and
         // sent again after the restart.
         game.buyAgainst({DropRequest, Fault::kAlways}), game.restart();
     }},
    {"EveryReplyLost",
     [](Game& game) {
         // Here the requests arrive and only the answers are lost, so the upload after the restart
         // repeats one the server already knows and must not add another 45.
         game.buyAgainst({DropReply, Fault::kAlways}), game.restart();
     }},
    {"ServerError",
     [](Game& game) {
         game.buyAgainst({ServerError, Fault::kAlways}), game.restart();
     }},
    {"GarbageReply", [](Game& game) { game.buyAgainst({Garbage}); }},
    {"UnknownCode",
     [](Game& game) {
         // An answer with an unknown code settles nothing, so the purchase has to stay pending
         // until the server gives a proper one.
         game.buyAgainst({Fault::Kind::Reply, 2, R"({"resultCode":500})"});
     }},
    {"UnwritableStore", [](Game& game) { game.withoutStore([&] { game.buy(3); }); }},
    {"UnreadableStore",
     [](Game& game) { game.buy(0.2), game.withoutStore([&] { game.openCrystals(); }), game.restart(); }},
    {"NoShopOnScreen", [](Game& game) { game.finishUnseen(game.server.signPurchase("veloria_2")), game.restart(); }},
    {"SecondPurchaseWhileOneIsPending",
     [](Game& game) { game.buy(0.2), game.finishUnseen(game.server.signPurchase("veloria_1")); }, 45 + 18},
    {"RestartAfterTheStoreBecameFree", [](Game& game) { game.finishAnotherDuringUpload(), game.restart(); }, 18},
    {"SecondPurchaseWhileTheStoreTakesNoChange",
     [](Game& game) {
         // veloria_2 is already on disk when the store stops taking changes. veloria_1 then cannot
         // be written, and the shop opened inside the block is its chance to be sent before the
         // restart wipes the memory.
         game.buy(0.2);
         Game::withFrozenStore(Store::Purchase, [&] {
             game.finishUnseen(game.server.signPurchase("veloria_1"));
             game.openCrystals();
         });
         game.restart();
     },
     45 + 18},
    {"TwoPendingAndEveryRequestLost",
     [](Game& game) {
         // Neither purchase reaches the server before the restart, so both must come from disk, 45
         // and 18.
         game.sendTwoAgainst({DropRequest, Fault::kAlways});
     },
     45 + 18},
    {"TwoPendingAndEveryReplyLost",
     [](Game& game) {
         // The server may already have credited what it received, while the game heard nothing.
         // After the restart the sum must still be 63 and not more.
         game.sendTwoAgainst({DropReply, Fault::kAlways});
     },
     45 + 18},
};

INSTANTIATE_TEST_SUITE_P(Each, PurchaseSweep, testing::ValuesIn(kInterruptions), testing::PrintToStringParamName());

}  // namespace
}  // namespace veloria
