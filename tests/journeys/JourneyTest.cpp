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
    void leaveClearAndPurchaseWaiting(Waiting& waiting, int stage = kStage) {
        enterWithCleared(stage - 1);
        waiting.guest = game->accountSeq;
        server.injectFault(kPurchasePath, {server::Fault::Kind::Garbage});  // leaves the purchase unsettled
        press("gui_crystal.png");
        ASSERT_NO_FATAL_FAILURE(buyCrystalsAndLeaveShop());
        ASSERT_NO_FATAL_FAILURE(start(stage));
        ASSERT_NO_FATAL_FAILURE(awaitBoard());
        ASSERT_TRUE(support::StageBot(*this, 1, {.continues = 5}).playUntil([] { return play()->finishAniFlg; }));
        ASSERT_TRUE(play()->clearFlg);
        ASSERT_EQ(server.stars(stage), 0) << "the clear waits for its upload";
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

/// Writes `bytes` over a file's own at `offset`, as a fault of the disk would.
void overwriteFileBytes(const std::string& path, std::size_t offset, std::string_view bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    ASSERT_TRUE(file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) << path;
}

/// The size of a database file's pages, big-endian at byte 16 of its header.
std::size_t pageSizeOf(const std::string& path) {
    const std::string header = readFile(path).value_or(std::string(18, '\0'));
    return std::size_t{static_cast<unsigned char>(header[16])} << 8 | static_cast<unsigned char>(header[17]);
}

/// A store with a guest, a clear or a purchase, or the settings, in it; with a column and a table of its own, and
/// another table whose root page that table's may be given.
struct HarmedStore {
    const char* name;
    const char* file;
    std::string_view column;  ///< as its seed's schema writes it, after another
    std::string_view table;
    char otherRoot;
};

const HarmedStore kHarmedStores[] = {
    {"PlayResults", "_sdata.dat", ", _DATA", "_DATA", '\1'},  // the schema's own table
    {"Purchases", "_bdata.dat", ", _DATA", "_DATA", '\1'},
    {"Guest", "_guest.dat", ", _DATA", "_DATA", '\1'},
    {"Device", "device_0.dat", ", _BGM", "_SYSTEM", '\3'},  // _DEVICE's, on which the settings query reads the token
};

/// What befalls a store before a start: a damage made in the file's bytes, or a refusal of every write that passes.
enum class Harm { KeyCase, ColumnCase, WriteVersion3, FreeListWithoutTrunk, PageHeader, RootElsewhere, ReadOnly, Held };

constexpr std::string_view kHarmNames[] = {"KeyCase",    "ColumnCase",    "WriteVersion3", "FreeListWithoutTrunk",
                                           "PageHeader", "RootElsewhere", "ReadOnly",      "Held"};

/// Whether the store is sound all the same: a name whose letters differ in case is the same name to SQL, and a store
/// that refuses a write for the moment is no damaged one.
bool leavesTheStoreSound(Harm harm) {
    return harm == Harm::KeyCase || harm == Harm::ColumnCase || harm == Harm::ReadOnly || harm == Harm::Held;
}

void damage(const HarmedStore& store, Harm harm) {
    const std::string path = storePath(store.file);
    const std::string table(store.table);
    switch (harm) {
        case Harm::KeyCase: return support::changeFileBytes(path, "id INTEGER PRIMARY KEY", "iD INTEGER PRIMARY KEY");
        case Harm::ColumnCase: {
            std::string otherCase(store.column);
            otherCase[3] = static_cast<char>(otherCase[3] ^ ('a' - 'A'));  // the letter after ", _"
            return support::changeFileBytes(path, store.column, otherCase);
        }
        // SQLite opens a file that a later format writes for reading alone.
        case Harm::WriteVersion3: return overwriteFileBytes(path, 18, "\3");
        // Free pages are counted, but the list that holds them is empty: a page that a write needs is taken from it.
        case Harm::FreeListWithoutTrunk: return overwriteFileBytes(path, 36, std::string_view("\0\0\0\5", 4));
        // The table's first free block is said to lie in the midst of its page, where there is none.
        case Harm::PageHeader: return overwriteFileBytes(path, pageSizeOf(path) + 1, "\17");
        // In the schema's row of the table: its name, its root page, its text.
        case Harm::RootElsewhere:
            return support::changeFileBytes(path, table + "\2CREATE TABLE", table + store.otherRoot + "CREATE TABLE");
        case Harm::ReadOnly:
        case Harm::Held: return;
    }
}

struct StoreAtLaunch {
    HarmedStore store;
    Harm harm;
};

void PrintTo(const StoreAtLaunch& harmed, std::ostream* out) {
    *out << harmed.store.name << kHarmNames[static_cast<std::size_t>(harmed.harm)];
}

std::vector<StoreAtLaunch> storesAtLaunch() {
    std::vector<StoreAtLaunch> cases;
    for (const HarmedStore& store : kHarmedStores) {
        for (const Harm harm : {Harm::KeyCase, Harm::ColumnCase, Harm::WriteVersion3, Harm::FreeListWithoutTrunk,
                                Harm::PageHeader, Harm::RootElsewhere}) {
            cases.push_back({store, harm});
        }
    }
    cases.push_back({kHarmedStores[0], Harm::ReadOnly});  // a real 0400 file, the root override dropped
    cases.push_back({kHarmedStores[2], Harm::Held});      // another connection holds its write lock, as a process may
    return cases;
}

class HarmedStoreAtLaunch : public Journeys, public testing::WithParamInterface<StoreAtLaunch> {
protected:
    /// The first start over the harmed store, which refuses every write throughout where that is the harm.
    void startOverTheHarm(const Waiting& waiting) {
        const std::string path = storePath(GetParam().store.file);
        std::optional<support::HeldToFileModes> asAnyUser;
        std::optional<support::StoreWriteLock> otherConnection;
        if (GetParam().harm == Harm::ReadOnly) {
            ASSERT_EQ(chmod(path.c_str(), S_IRUSR), 0);
            asAnyUser.emplace();
        }
        if (GetParam().harm == Harm::Held) otherConnection.emplace(Store::Guest);
        ASSERT_NO_FATAL_FAILURE(enter());
        settle();
        if (game->accountSeq == waiting.guest) press("gui_crystal.png");  // where a waiting purchase goes up
        settle();
        asAnyUser.reset();
        ASSERT_EQ(chmod(path.c_str(), S_IRUSR | S_IWUSR), 0);
    }
};

/// The guest, a clear and a purchase wait in the stores when one of them is harmed. A store that is sound is kept,
/// and what it held goes through; a damaged one is set aside at the first start, and what the second start then leaves
/// waiting, a clear, a purchase and a setting, reaches the server or the store and is there at the third.
TEST_P(HarmedStoreAtLaunch, IsKeptWhenSoundAndElseSetAsideAndWhatFollowsIsKept) {
    const std::string path = storePath(GetParam().store.file);
    const bool sound = leavesTheStoreSound(GetParam().harm);
    Waiting waiting;
    ASSERT_NO_FATAL_FAILURE(leaveClearAndPurchaseWaiting(waiting));
    ASSERT_NO_FATAL_FAILURE(damage(GetParam().store, GetParam().harm));
    const std::optional<std::string> harmedBytes = readFile(path);

    ASSERT_NO_FATAL_FAILURE(startOverTheHarm(waiting));
    EXPECT_EQ(readFile(path + ".damaged-1"), sound ? std::nullopt : harmedBytes);
    EXPECT_TRUE(game->musicOn) << "the settings as the player left them, or the seed's";
    if (sound) {
        EXPECT_EQ(game->accountSeq, waiting.guest);
        EXPECT_EQ(server.requestCount(kGuestPath), 1) << "one guest";
        EXPECT_GT(server.stars(kStage), 0);
        EXPECT_EQ(server.player().crystals, waiting.crystals + kSmallCrystalPack);
    }
    saveSetting(Setting::Music, false);
    quit();

    Waiting next;
    ASSERT_NO_FATAL_FAILURE(leaveClearAndPurchaseWaiting(next, kStage + 1));
    const int guests = server.requestCount(kGuestPath);
    const int results = server.requestCount(kResultPath);
    const int purchases = server.requestCount(kPurchasePath);
    ASSERT_NO_FATAL_FAILURE(enter());
    settle();
    press("gui_crystal.png");
    settle();
    EXPECT_EQ(game->accountSeq, next.guest);
    EXPECT_EQ(server.requestCount(kGuestPath), guests);
    EXPECT_GT(server.stars(kStage + 1), 0) << "the clear waited in the store";
    EXPECT_EQ(game->stages[kStage + 1].stars, server.stars(kStage + 1));
    EXPECT_EQ(server.requestCount(kResultPath), results + 1);
    const int paid = next.crystals + kSmallCrystalPack;
    EXPECT_EQ(std::tuple(game->crystalCount, server.player().crystals), std::tuple(paid, paid))
        << "the purchase waited in the store";
    EXPECT_EQ(server.requestCount(kPurchasePath), purchases + 1);
    EXPECT_FALSE(game->musicOn) << "the setting was kept";
    for (const HarmedStore& store : kHarmedStores) {
        const bool harmed = std::string_view(store.file) == GetParam().store.file;
        EXPECT_EQ(fileExists(storePath(store.file) + ".damaged-1"), harmed && !sound) << store.file;
        EXPECT_FALSE(fileExists(storePath(store.file) + ".damaged-2")) << store.file;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, HarmedStoreAtLaunch, testing::ValuesIn(storesAtLaunch()),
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
