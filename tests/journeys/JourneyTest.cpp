// Ways through the game that cross from one scene to another.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "game/app/FatalPopup.h"
#include "game/app/Stores.h"
#include "game/play/FailPopup.h"
#include "game/shop/ChargeCrystalLayer.h"
#include "game/stage/CardView.h"
#include "game/stage/ZodiacCards.h"
#include "journeys/Journey.h"
#include "server/stages/Stages.h"
#include "support/game/StageBot.h"

namespace veloria {
namespace {

constexpr int kStage = 8;
constexpr int kSmallCrystalPack = 18;

std::string storePath(std::string_view store) { return files().writablePath(store); }

class Journeys : public Journey {
protected:
    void startWith(const std::function<void(server::Player&)>& purse) {
        server.editPlayer(purse);
        enterWithCleared(kStage - 1);
        ASSERT_NO_FATAL_FAILURE(start(kStage));
        awaitBoard();
    }

    void buyCrystalsAndLeaveShop() {
        ASSERT_TRUE(find<ChargeCrystalLayer>());
        press("2,200원", 4);
        pressBack();
        runFor(2);
        EXPECT_FALSE(find<ChargeCrystalLayer>());
    }

    struct Waiting {
        std::string guest;
        int crystals = 0;  ///< on the server, without the waiting purchase
    };

    /// Buys crystals that the server does not settle and clears the stage, then ends the process under the clear
    /// banner, before the upload: only the stores carry the clear and the purchase to the next start.
    void leaveClearAndPurchaseWaiting(Waiting& waiting) {
        enterWithCleared(kStage - 1);
        waiting.guest = game->accountSeq;
        server.injectFault(kPurchasePath, {server::Fault::Kind::Garbage});  // leaves the purchase unsettled
        press("gui_crystal.png");
        ASSERT_NO_FATAL_FAILURE(buyCrystalsAndLeaveShop());
        ASSERT_NO_FATAL_FAILURE(start(kStage));
        ASSERT_NO_FATAL_FAILURE(awaitBoard());
        ASSERT_TRUE(support::StageBot(*this, 1, {.continues = 5}).playUntil([] { return play()->finishAniFlg; }));
        ASSERT_TRUE(play()->clearFlg);
        ASSERT_EQ(server.stars(kStage), 0) << "the clear waits for its upload";
        waiting.crystals = server.player().crystals;
        quit();
        server.clearFaults();
    }

    static constexpr auto kPurchasePath = "/api/_saveBuyDataVeloria.php";
    static constexpr auto kResultPath = "/api/_savePlayData.php";
    static constexpr auto kGuestPath = "/ssl/api/_guest.php";
};

TEST_F(Journeys, ARetryCostsAHeartAndWithoutOneLeadsToTheHeartShop) {
    ASSERT_NO_FATAL_FAILURE(startWith([](server::Player& player) { player.hearts = 2; }));
    const int firstToken = game->playToken;
    ASSERT_NO_FATAL_FAILURE(giveUp());
    tapText("다시하기");
    ASSERT_NO_FATAL_FAILURE(awaitBoard());
    EXPECT_EQ(game->stageDocument, server::stageBase64(kStage));
    EXPECT_NE(game->playToken, firstToken);
    EXPECT_EQ(game->heartCount, 0);

    ASSERT_NO_FATAL_FAILURE(giveUp());
    press("다시하기");
    ASSERT_TRUE(isOpen(popup::kHeartShop));
    EXPECT_EQ(server.requestCount("/api/_startPlay_new.php"), 2);
    ASSERT_TRUE(findWayBackToMap());
    EXPECT_EQ(world()->avatarPlace(), layout().stageStart(kStage));
    EXPECT_EQ(server.player().hearts, 0);
}

TEST_F(Journeys, AClearedStageCanBeRetriedAndBothResultsCount) {
    ASSERT_NO_FATAL_FAILURE(startWith([](server::Player& player) { player.hearts = 1; }));
    ASSERT_NO_FATAL_FAILURE(playToResult());
    EXPECT_EQ(game->heartCount, 1) << "a clear gives its heart back";
    runFor(4);
    tapText("다시하기");
    ASSERT_NO_FATAL_FAILURE(awaitBoard());
    ASSERT_NO_FATAL_FAILURE(playToResult());
    ASSERT_TRUE(findWayBackToMap());
    EXPECT_GT(server.stars(kStage), 0);
    EXPECT_EQ(game->stages[kStage].stars, server.stars(kStage));
    EXPECT_EQ(server.player().hearts, 1);
}

TEST_F(Journeys, ASpecialStageLeadsFromItsCardThroughPlayBackToItsCard) {
    constexpr int kCard = 2;
    constexpr int kSpecialStage = cardStageNumber(kCard, 0);
    enterWithCleared(kStage - 1);
    press("ss_icon.png");
    press(signPicture(kCard));
    press("sign_btn_1.png", 1);
    ASSERT_NO_FATAL_FAILURE(startFromReadyPopup());
    EXPECT_EQ(game->stageDocument, server::stageBase64(kSpecialStage));
    ASSERT_NO_FATAL_FAILURE(playToResult());
    dismiss(popup::kResult);
    runFor(2);
    EXPECT_TRUE(find<CardView>() && findLabel(zodiacCard(kCard).name));
    EXPECT_TRUE(findSprite("sign_star.png")) << "the stage's star is lit";
    EXPECT_GT(server.stars(kSpecialStage), 0);

    ASSERT_TRUE(findWayBackToMap());
    EXPECT_EQ(world()->avatarPlace(), layout().stageStart(kStage - 1));
    walkToStage(kStage);
    runFor(3);
    EXPECT_TRUE(findLabel("8번째 시련"));
}

TEST_F(Journeys, AContinueWithTooFewCrystalsLeadsThroughTheCrystalShop) {
    ASSERT_NO_FATAL_FAILURE(startWith([](server::Player& player) { player.crystals = kContinuePrice - 1; }));
    ASSERT_NO_FATAL_FAILURE(runOutOfMoves());
    press("이어하기");
    ASSERT_NO_FATAL_FAILURE(buyCrystalsAndLeaveShop());
    press("이어하기");
    press("네");
    EXPECT_TRUE(boardIsIdle());
    EXPECT_EQ(play()->movesLeft, 5);
    EXPECT_EQ(game->crystalCount, kSmallCrystalPack - 1);
    EXPECT_EQ(server.player().crystals, kSmallCrystalPack - 1);
}

TEST_F(Journeys, AHammerWithTooFewCrystalsLeadsThroughTheCrystalShopBackToItsOffer) {
    const auto orderPack = [this] {
        ASSERT_TRUE(findLabel("번개 망치 팩"));
        press("19");
        press("확인", 4);
    };
    ASSERT_NO_FATAL_FAILURE(startWith([](server::Player& player) {
        player.crystals = 2;
        player.items = {};
    }));
    tapHammer(kLightningHammer);
    ASSERT_NO_FATAL_FAILURE(orderPack());
    ASSERT_NO_FATAL_FAILURE(buyCrystalsAndLeaveShop());
    ASSERT_NO_FATAL_FAILURE(orderPack());
    ASSERT_TRUE(boardIsIdle());
    EXPECT_EQ(game->crystalCount, 2 + kSmallCrystalPack - 19);

    tapHammer(kLightningHammer);
    press("ok_btn.png", 3);
    EXPECT_EQ(game->itemCounts[kLightningHammer], 2);
    EXPECT_EQ(server.player().items[kLightningHammer], 2);
}

TEST_F(Journeys, ALogOutLeadsToTheTitleAndAGuestWhoKeepsNothingOfTheKakaoAccount) {
    server.editPlayer([](server::Player& player) { player.crystals = 500; });
    enterWithCleared(25, Login::Kakao);
    const std::string kakaoAccount = game->accountSeq;
    press("bottom_setup_btn.png");
    press("kakaologout_btn.png");
    press("로그아웃");
    ASSERT_NO_FATAL_FAILURE(awaitStartButton());
    ASSERT_NO_FATAL_FAILURE(enterWorldMap());
    EXPECT_TRUE(game->guestMode);
    EXPECT_NE(game->accountSeq, kakaoAccount);
    EXPECT_EQ(game->crystalCount, server::Player().crystals);
    EXPECT_EQ(game->totalStars, 0);
    EXPECT_THAT(game->friends, testing::IsEmpty());

    walkToStage(1);
    dismiss(popup::kStory);
    awaitArrival();
    ASSERT_NO_FATAL_FAILURE(start(1));

    quit();
    enter(Login::Kakao);
    EXPECT_EQ(game->accountSeq, kakaoAccount);
    EXPECT_EQ(game->crystalCount, 500);
    EXPECT_EQ(world()->avatarPlace(), layout().stageStart(25));
}

/// Stores that a launch finds holding bytes that are no database, and whose loss each would bring.
struct DamagedStores {
    const char* name;
    std::vector<const char*> stores;
};

void PrintTo(const DamagedStores& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedStoresAtLaunch : public Journeys, public testing::WithParamInterface<DamagedStores> {};

/// The clear and the purchase wait on disk when the process ends, so only the stores carry them to the next start.
TEST_P(DamagedStoresAtLaunch, AreSetAsideAndTheClearThePurchaseAndTheGuestLast) {
    constexpr std::string_view kNoDatabase = "these bytes are no database";
    for (const char* store : GetParam().stores) std::ofstream(storePath(store)) << kNoDatabase;

    Waiting waiting;
    ASSERT_NO_FATAL_FAILURE(leaveClearAndPurchaseWaiting(waiting));
    enter();
    settle();
    EXPECT_EQ(game->accountSeq, waiting.guest);
    EXPECT_EQ(server.requestCount(kGuestPath), 1) << "one guest";
    EXPECT_GT(server.stars(kStage), 0);
    EXPECT_EQ(game->stages[kStage].stars, server.stars(kStage));
    press("gui_crystal.png");
    EXPECT_EQ(std::tuple(game->crystalCount, server.player().crystals),
              std::tuple(waiting.crystals + kSmallCrystalPack, waiting.crystals + kSmallCrystalPack));
    for (const std::string_view store : {"_sdata.dat", "_guest.dat", "_bdata.dat"}) {
        const bool damaged = std::ranges::count(GetParam().stores, store) != 0;
        EXPECT_EQ(readFile(storePath(store) + ".damaged-1"), damaged ? std::optional(kNoDatabase) : std::nullopt)
            << store;
        EXPECT_FALSE(fileExists(storePath(store) + ".damaged-2")) << store << " was sound at the second start";
    }
}

const DamagedStores kDamagedStores[] = {
    {"PlayResults", {"_sdata.dat"}},
    {"Purchases", {"_bdata.dat"}},
    {"Guest", {"_guest.dat"}},
    {"AllThree", {"_sdata.dat", "_guest.dat", "_bdata.dat"}},
};

INSTANTIATE_TEST_SUITE_P(Each, DamagedStoresAtLaunch, testing::ValuesIn(kDamagedStores),
                         testing::PrintToStringParamName());

/// A byte of a store's schema changed on the disk while the clear, the purchase and the guest's token wait in it.
struct DamagedSchema {
    const char* name;
    const char* store;
    std::string_view damaged;  ///< in place of "id INTEGER PRIMARY KEY"
};

void PrintTo(const DamagedSchema& damage, std::ostream* out) { *out << damage.name; }

class DamagedSchemaAtLaunch : public Journeys, public testing::WithParamInterface<DamagedSchema> {};

TEST_P(DamagedSchemaAtLaunch, IsSetAsideOrTheClearThePurchaseAndTheGuestGoThroughOnce) {
    Waiting waiting;
    ASSERT_NO_FATAL_FAILURE(leaveClearAndPurchaseWaiting(waiting));
    ASSERT_NO_FATAL_FAILURE(
        support::changeFileBytes(storePath(GetParam().store), "id INTEGER PRIMARY KEY", GetParam().damaged));
    const std::optional<std::string> damagedBytes = readFile(storePath(GetParam().store));
    const int results = server.requestCount(kResultPath);
    const int purchases = server.requestCount(kPurchasePath);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_NO_FATAL_FAILURE(enter());
        settle();
        // Where a waiting purchase goes up; a new guest's first map opens on her story instead.
        if (game->accountSeq == waiting.guest) press("gui_crystal.png");
        settle();
        if (start == 1) quit();
    }

    // Either what the store held goes through, and once, or it lies aside whole for whoever looks into it.
    const auto liesAside = [&](std::string_view store) {
        return std::string_view(GetParam().store) == store && readFile(storePath(store) + ".damaged-1") == damagedBytes;
    };
    const bool sameGuest = game->accountSeq == waiting.guest && server.requestCount(kGuestPath) == 1;
    EXPECT_TRUE(sameGuest || liesAside("_guest.dat")) << game->accountSeq << " after " << waiting.guest;
    if (sameGuest) {
        const bool clearOnce = server.stars(kStage) > 0 && game->stages[kStage].stars == server.stars(kStage) &&
                               server.requestCount(kResultPath) == results + 1;
        EXPECT_TRUE(clearOnce || liesAside("_sdata.dat")) << server.requestCount(kResultPath) - results << " uploads";
        const int paid = waiting.crystals + kSmallCrystalPack;
        const bool purchaseOnce = std::tuple(game->crystalCount, server.player().crystals) == std::tuple(paid, paid) &&
                                  server.requestCount(kPurchasePath) == purchases + 1;
        EXPECT_TRUE(purchaseOnce || liesAside("_bdata.dat"))
            << server.requestCount(kPurchasePath) - purchases << " uploads, " << game->crystalCount << " crystals";
    }
    for (const std::string_view store : {"_sdata.dat", "_guest.dat", "_bdata.dat"}) {
        EXPECT_FALSE(fileExists(storePath(store) + ".damaged-2")) << store << " was sound at the second start";
    }
}

// "I TEGER" makes the key a mere primary key, whose index the file lacks: every look-up by id fails as malformed.
// "PRIMSRY" leaves the file whole to SQLite, but the id an ordinary column, empty in every row.
const DamagedSchema kDamagedSchemas[] = {
    {"PlayResultsKeyType", "_sdata.dat", "id I TEGER PRIMARY KEY"},
    {"PlayResultsKey", "_sdata.dat", "id INTEGER PRIMSRY KEY"},
    {"PurchasesKeyType", "_bdata.dat", "id I TEGER PRIMARY KEY"},
    {"PurchasesKey", "_bdata.dat", "id INTEGER PRIMSRY KEY"},
    {"GuestKeyType", "_guest.dat", "id I TEGER PRIMARY KEY"},
    {"GuestKey", "_guest.dat", "id INTEGER PRIMSRY KEY"},
};

INSTANTIATE_TEST_SUITE_P(Each, DamagedSchemaAtLaunch, testing::ValuesIn(kDamagedSchemas),
                         testing::PrintToStringParamName());

TEST_F(Journeys, AGuestStoreThatLostItsTokensRowIsSetAsideAndTheStartGoesOnAsANewGuest) {
    const std::string guestStore = storePath("_guest.dat");
    enterWithCleared(kStage - 1);
    const std::string first = game->accountSeq;
    quit();
    ASSERT_TRUE(runChange(Store::Guest, "DELETE FROM _DATA WHERE id = 0"));  // by another connection
    const std::optional<std::string> damaged = readFile(guestStore);

    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        testing::HasSubstr("store \"_guest.dat\" is damaged: kept as \"_guest.dat.damaged-1\", and installed anew\n"));
    EXPECT_EQ(readFile(guestStore + ".damaged-1"), damaged);
    // Her token went with its row: a new guest is the most that the next start can do.
    const std::string second = game->accountSeq;
    EXPECT_NE(second, first);
    EXPECT_EQ(server.requestCount(kGuestPath), 2);
    quit();
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(game->accountSeq, second);
    EXPECT_EQ(server.requestCount(kGuestPath), 2);
    EXPECT_FALSE(fileExists(guestStore + ".damaged-2"));
}

/// Ways in which the guest store refuses the token of a new guest while the store is there and can be read.
enum class Refusal { ReadOnly, WriteLocked };

void PrintTo(Refusal refusal, std::ostream* out) {
    *out << (refusal == Refusal::ReadOnly ? "ReadOnly" : "WriteLocked");
}

class GuestTokenRefused : public Journeys, public testing::WithParamInterface<Refusal> {};

TEST_P(GuestTokenRefused, EndsTheStartAndTheGuestOfTheNextKeepsEveryClear) {
    const std::string guestStore = storePath("_guest.dat");
    server.clearStagesUpTo(kStage - 1);  // for the first guest that the server registers
    installStores();
    {
        std::optional<support::HeldToFileModes> asAnyUser;
        std::optional<support::StoreWriteLock> otherConnection;
        if (GetParam() == Refusal::ReadOnly) {
            ASSERT_EQ(chmod(guestStore.c_str(), S_IRUSR), 0);
            asAnyUser.emplace();
        } else {
            otherConnection.emplace(Store::Guest);
        }
        launch();
        ASSERT_TRUE(runUntil([] { return !fatalPopupTitle().empty(); })) << "played on as a guest it cannot keep";
        EXPECT_EQ(fatalPopupTitle(), "저장 오류");
        EXPECT_EQ(server.requestCount("/ssl/api/_sectionStartNew.php"), 0);
    }
    ASSERT_EQ(chmod(guestStore.c_str(), S_IRUSR | S_IWUSR), 0);

    quit();
    ASSERT_NO_FATAL_FAILURE(enter());
    const std::string guest = game->accountSeq;
    ASSERT_NO_FATAL_FAILURE(start(kStage));
    ASSERT_NO_FATAL_FAILURE(playToResult());
    ASSERT_TRUE(findWayBackToMap());
    quit();
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(game->accountSeq, guest);
    EXPECT_EQ(server.requestCount(kGuestPath), 1) << "one guest";
    for (int stage = 1; stage <= kStage; ++stage) {
        EXPECT_GT(server.stars(stage), 0) << stage;
        EXPECT_EQ(game->stages[stage].stars, server.stars(stage)) << stage;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, GuestTokenRefused, testing::Values(Refusal::ReadOnly, Refusal::WriteLocked),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace veloria
