/*
 * Runs the game, or just its stores, on a fixture with a writable folder and a host whose calls
 * can be inspected. The stores are SQLite files copied from seeds in the assets: installStores()
 * installs missing ones, sets damaged ones aside under a numbered name and leaves sound ones
 * untouched, and launch() repairs them in the same way. Many tests damage, lock or write-protect
 * the files before such a start, then compare bytes, rows and the message on standard error. The
 * others cover settings, pausing, the Kakao profile and the choice of picture set.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "game/app/Cipher.h"
#include "game/app/Notifications.h"
#include "game/app/StoreStatements.h"
#include "game/app/Stores.h"
#include "support/game/GameFixture.h"

namespace veloria {
namespace {

using namespace testing;
using GameAppTest = support::GameFixture;

std::string devicePath() { return files().writablePath("device_0.dat"); }

TEST_F(GameAppTest, TheFirstDeviceIdStaysTheUserId) {
    launch();
    const std::string deviceId = host.ask(JavaClass::Activity, java::kDeviceId).value();
    EXPECT_EQ(game->userId, deviceId);
    EXPECT_EQ(queryText(Store::Device, "SELECT _TOKEN FROM _DEVICE"), deviceId);

    // Makes the stored token differ from the device's answer, so that the second launch shows
    // where each field comes from: userId from the store, channelAccessToken from the device.
    runStatement(Store::Device, "UPDATE _DEVICE SET _TOKEN = 'earlier'");
    quit();
    launch();
    EXPECT_EQ(game->userId, "earlier");
    EXPECT_EQ(game->channelAccessToken, deviceId);
}

TEST_F(GameAppTest, SettingsSurviveARestart) {
    launch();
    const auto settings = [&] {
        return std::vector{game->musicOn, game->effectsOn, game->pushOn, game->kakaoMessageOn};
    };
    EXPECT_THAT(settings(), Each(true));
    saveSetting(Setting::Music, false);
    saveSetting(Setting::Push, false);
    // Push is kept in _TU_BOGUP, the last column: switching it off leaves _TU_MOVE at 1.
    EXPECT_THAT(runStatement(Store::Device, "SELECT _BGM, _EFFECT, _TU_MOVE, _TU_BOGUP FROM _SYSTEM"),
                ElementsAre(ElementsAre("0", "1", "1", "0")));

    quit();
    launch();
    EXPECT_THAT(settings(), ElementsAre(false, true, false, true));
    EXPECT_EQ(audio().musicVolume(), 0);
}

TEST_F(GameAppTest, OnlyTheExactValueSwitchesASettingOn) {
    installStores();
    // A 2 in _BGM reads as off and '1 loud' in _EFFECT as on, while kakaoMessageOn is true with
    // _TU_MOVE at 5.
    runStatement(Store::Device, "UPDATE _SYSTEM SET _BGM = 2, _EFFECT = '1 loud', _TU_MOVE = 5, _TU_BOGUP = 'off'");
    launch();
    EXPECT_THAT(std::vector({game->musicOn, game->effectsOn, game->pushOn, game->kakaoMessageOn}),
                ElementsAre(false, true, false, true));
    EXPECT_EQ(audio().effectsVolume(), 1);
}

/// Ways in which a store can be there and yet not be one, each done to the installed store.
struct Damage {
    const char* name;
    void (*harm)();
};

// The place in this table is also the number in the name of the set-aside file. The two byte
// replacements keep the length of the schema text, so nothing else in the file has to move.
const Damage kDamages[] = {
    {"no database", [] { std::ofstream(devicePath()) << "not a database"; }},
    {"an empty file", [] { std::ofstream{devicePath()}; }},
    {"a table missing", [] { runStatement(Store::Device, "DROP TABLE _VIEW"); }},
    {"a column missing", [] { runStatement(Store::Device, "ALTER TABLE _DEVICE DROP COLUMN _RUN_FLG"); }},
    // A byte of the schema's text, on which a plain read still works; "PRIMSRY" leaves the file whole to SQLite.
    {"a key's type misspelt",
     [] { support::changeFileBytes(devicePath(), "id INTEGER PRIMARY KEY", "id I TEGER PRIMARY KEY"); }},
    {"a key misspelt",
     [] { support::changeFileBytes(devicePath(), "id INTEGER PRIMARY KEY", "id INTEGER PRIMSRY KEY"); }},
    // A row that the game finds by its id, deleted by another connection: every change by that id would change none.
    {"the settings row missing", [] { runStatement(Store::Device, "DELETE FROM _SYSTEM WHERE id = 1"); }},
    {"the device row missing", [] { runStatement(Store::Device, "DELETE FROM _DEVICE WHERE id = 1"); }},
    {"the view row missing", [] { runStatement(Store::Device, "DELETE FROM _VIEW WHERE id = 1"); }},
};

TEST_F(GameAppTest, ADamagedStoreIsSetAsideAndInstalledAnewAtTheNextStart) {
    const std::string deviceId = host.ask(JavaClass::Activity, java::kDeviceId).value();
    // Counts from 1 because the suffix does: the first damage ends up in device_0.dat.damaged-1
    // and the ninth in device_0.dat.damaged-9, as the earlier files are not overwritten.
    for (std::size_t number = 1; number <= std::size(kDamages); ++number) {
        const Damage& damage = kDamages[number - 1];
        SCOPED_TRACE(damage.name);
        quit();
        installStores();
        damage.harm();
        // Read between the damage and the launch, so the comparison below proves that the file was
        // set aside with its bytes unaltered.
        const std::optional<std::string> damaged = readFile(devicePath());
        testing::internal::CaptureStderr();
        launch();
        const std::string aside = fmt::format("device_0.dat.damaged-{}", number);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  fmt::format("store \"device_0.dat\" is damaged: kept as \"{}\", and installed anew\n", aside));
        EXPECT_EQ(readFile(files().writablePath(aside)), damaged) << "every earlier one is kept too";
        EXPECT_TRUE(game->musicOn) << "the seed's settings";
        EXPECT_EQ(game->userId, deviceId);
        EXPECT_EQ(queryText(Store::Device, "SELECT _TOKEN FROM _DEVICE"), deviceId);
    }
}

/// Rows changed in a store by another connection, and whether the store is damaged then.
struct MissingRow {
    Store store;
    std::vector<const char*> changes;
    bool damaged;
};

TEST_F(GameAppTest, AStoreLackingARowThatTheGameFindsByAFixedIdIsSetAside) {
    // Row 2 goes in before row 1 is deleted, so the queue still holds a record that would be lost
    // if its store were replaced.
    constexpr auto kWaitingInRow2 = "INSERT INTO _DATA (id, _DATA) VALUES (2, 'waiting')";
    const MissingRow missingRows[] = {
        {Store::Resource, {"DELETE FROM _SYSTEM WHERE id = 1"}, true},
        // A queue finds its records by the ids that it reads, and takes row 1 anew when it is gone.
        {Store::PlayResult, {kWaitingInRow2, "DELETE FROM _DATA WHERE id = 1"}, false},
        {Store::Purchase, {kWaitingInRow2, "DELETE FROM _DATA WHERE id = 1"}, false},
    };
    installStores();
    for (const MissingRow& missing : missingRows) {
        const std::string name(kStoreFiles[static_cast<std::size_t>(missing.store)]);
        SCOPED_TRACE(name);
        for (const char* change : missing.changes) ASSERT_TRUE(runChange(missing.store, change));
        const std::optional<std::string> before = readFile(files().writablePath(name));
        installStores();
        // A damaged store must turn up as the numbered copy with a fresh seed in its place; a kept
        // one has no such copy, for which readFile gives nullopt, and its own bytes are as before.
        EXPECT_EQ(readFile(files().writablePath(name + ".damaged-1")), missing.damaged ? before : std::nullopt);
        EXPECT_EQ(readFile(files().writablePath(name)), missing.damaged ? files().readAsset("data/" + name) : before);
    }
}

/// A store as the seed of another build may have declared it, holding what the game left there: the game's
/// statements find the same columns, of the same affinity, and the same row id in it.
struct OtherSeed {
    Store store;
    const char* table;
    const char* row;
};

TEST_F(GameAppTest, AStoreThatAnotherBuildsSeedDeclaredOtherwiseIsKept) {
    // SQLite gives VARCHAR, CLOB and NATIVE CHARACTER columns the same TEXT affinity, and an
    // INTEGER column that alone forms the primary key is the row id, whether declared in lower
    // case, quoted or by a table constraint. The wording of a schema may therefore differ, and
    // comparing it as text would throw these stores away.
    const OtherSeed otherSeeds[] = {
        {Store::Guest, "CREATE TABLE _DATA (id INTEGER PRIMARY KEY NOT NULL, _DATA VARCHAR(64) DEFAULT '0')",
         "INSERT INTO _DATA VALUES (0, 'token')"},
        {Store::PlayResult, "CREATE TABLE _DATA (id integer primary key, _DATA CLOB NOT NULL DEFAULT \"0\")",
         "INSERT INTO _DATA VALUES (1, 'waiting')"},
        {Store::Purchase, "CREATE TABLE \"_DATA\" (\"id\" INTEGER, _DATA NATIVE CHARACTER(70), PRIMARY KEY (id))",
         "INSERT INTO _DATA VALUES (1, 'waiting')"},
        {Store::LikeFriend, "CREATE TABLE _DATA (_DATA TEXT NOT NULL)", "INSERT INTO _DATA VALUES ('12')"},
    };
    installStores();
    for (const OtherSeed& other : otherSeeds) {
        const std::string path = files().writablePath(kStoreFiles[static_cast<std::size_t>(other.store)]);
        SCOPED_TRACE(other.table);
        std::ofstream(path, std::ios::trunc);  // an empty file opens as an empty database
        ASSERT_TRUE(runStatement(other.store, other.table).empty());
        ASSERT_TRUE(runChange(other.store, other.row));
        const std::optional<std::string> before = readFile(path);
        installStores();
        EXPECT_FALSE(fileExists(path + ".damaged-1"));
        EXPECT_TRUE(readFile(path) == before) << "the store was replaced";
    }
}

TEST_F(GameAppTest, ADamagedStoreThatCannotBeInstalledAnewIsSaidToBeSo) {
    installStores();
    std::ofstream(devicePath()) << "not a database";
    testing::internal::CaptureStderr();
    {
        // The limit lasts for this block. Setting the small damaged file aside still works under
        // it, but writing a seed does not; the checks below run with the limit lifted.
        const support::FileSizeLimit nearlyFull(support::FileSizeLimit::kLessThanASeed);
        installStores();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "store \"device_0.dat\" is damaged: kept as \"device_0.dat.damaged-1\", and could not be installed "
              "anew\n");
    // Neither a partial store nor its .part file may stay, since the next start has to find the
    // store missing and install it without a message.
    EXPECT_FALSE(fileExists(devicePath()));
    EXPECT_FALSE(fileExists(devicePath() + ".part"));

    testing::internal::CaptureStderr();
    installStores();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a missing store is no damaged one";
    EXPECT_EQ(readFile(devicePath()), files().readAsset("data/device_0.dat"));
}

TEST_F(GameAppTest, ADamagedStoreThatCannotBeSetAsideIsSaidToBeSo) {
    installStores();
    std::ofstream(devicePath()) << "not a database";
    const std::string folder = files().writablePath();
    // Without write permission on the folder no entry in it can be renamed or removed, while the
    // files themselves stay readable.
    ASSERT_EQ(chmod(folder.c_str(), S_IRUSR | S_IXUSR), 0);
    testing::internal::CaptureStderr();
    {
        // File modes do not bind a superuser; while this object lives they are to hold for
        // whichever user runs the test.
        const support::HeldToFileModes asAnyUser;
        installStores();
    }
    ASSERT_EQ(chmod(folder.c_str(), S_IRWXU), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "store \"device_0.dat\" is damaged, and could not be set aside\n");
    EXPECT_EQ(readFile(devicePath()), "not a database");
}

TEST_F(GameAppTest, EveryFileTheGameKeepsIsTheOwnersAloneWhateverTheUmask) {
    // Masks out only the write bits of group and others: a file created with 0666 would come out
    // as 644, so a mode of 600 must be the game's own doing.
    const mode_t umaskBefore = umask(S_IWGRP | S_IWOTH);
    logIn(Login::Kakao);  // the stores, the configuration and the friends' pictures
    settle();
    umask(umaskBefore);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(files().writablePath())) {
        const auto mode = entry.status().permissions() & std::filesystem::perms::all;
        kept.push_back(fmt::format("{} {:o}", entry.path().filename().string(), static_cast<unsigned>(mode)));
    }
    // Each holds for an empty list too; the two expectations after it make sure that a store and a
    // download were really there.
    EXPECT_THAT(kept, Each(EndsWith(" 600")));
    EXPECT_THAT(kept, Contains(StartsWith("_guest.dat ")));
    EXPECT_THAT(kept, Contains(EndsWith(".png 600"))) << "a download";
}

TEST_F(GameAppTest, ABusyStoreIsNoDamagedOne) {
    installStores();
    runStatement(Store::Device, "UPDATE _DEVICE SET _TOKEN = 'kept'");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(devicePath().c_str(), &other), SQLITE_OK);
    // An exclusive transaction bars other connections even from reading, so the check at start
    // cannot look into the store and must not take that for damage.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(runStatement(Store::Device, "SELECT _TOKEN FROM _DEVICE").empty()) << "it is busy";
    installStores();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(fileExists(devicePath() + ".damaged-1"));
    EXPECT_EQ(queryText(Store::Device, "SELECT _TOKEN FROM _DEVICE"), "kept");
}

/// Ways in which every store refuses a write for now, and is sound: the check at start tries the game's changes on it.
struct Refusal {
    const char* name;
    // Takes the start as an argument so that an entry can set up its condition, call it and undo
    // the condition before returning.
    void (*whileRefusing)(const std::function<void()>& start);
};

const Refusal kRefusals[] = {
    {"a full disk",
     [](const std::function<void()>& start) {
         const support::FileSizeLimit nearlyFull(support::FileSizeLimit::kLessThanASeed);  // no journal fits
         start();
     }},
    {"read-only files",
     [](const std::function<void()>& start) {
         for (const std::string_view name : kStoreFiles) chmod(files().writablePath(name).c_str(), S_IRUSR);
         {
             const support::HeldToFileModes asAnyUser;
             start();
         }
         for (const std::string_view name : kStoreFiles) chmod(files().writablePath(name).c_str(), S_IRUSR | S_IWUSR);
     }},
    // Each file takes a write, but no journal can be made beside it: SQLite answers as for a read-only file.
    {"a read-only folder",
     [](const std::function<void()>& start) {
         const std::string folder = files().writablePath();
         const auto mode = std::filesystem::status(folder).permissions();
         chmod(folder.c_str(), S_IRUSR | S_IXUSR);
         {
             const support::HeldToFileModes asAnyUser;
             start();
         }
         std::filesystem::permissions(folder, mode);
     }},
    {"another connection's write lock",
     [](const std::function<void()>& start) {
         const support::StoreWriteLock held(Store::Device);
         start();
     }},
};

TEST_F(GameAppTest, AStoreThatRefusesAWriteForNowIsNoDamagedOne) {
    installStores();
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        testing::internal::CaptureStderr();
        refusal.whileRefusing(installStores);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        for (const std::string_view name : kStoreFiles) {
            // Nothing else has changed the stores since they were installed, so after every round
            // they must still equal their seeds; a change left behind by the check would show
            // here.
            EXPECT_EQ(readFile(files().writablePath(name)), files().readAsset("data/" + std::string(name))) << name;
        }
    }
}

TEST_F(GameAppTest, TheCheckAtStartLeavesEverySoundStoreByteForByteAsItWas) {
    installStores();
    runChange(Store::PlayResult, sql::kQueueInsert, {"waiting"});
    runChange(Store::LikeFriend, "INSERT INTO _DATA (_DATA) VALUES (?)", {"12"});
    // A trigger that ends the transaction in which the check tries the game's changes: none after it may stay.
    runStatement(Store::PlayResult,
                 "CREATE TRIGGER ended BEFORE UPDATE ON _DATA BEGIN SELECT RAISE(ROLLBACK, 'no'); END");
    std::vector<std::optional<std::string>> before;
    for (const std::string_view name : kStoreFiles) before.push_back(readFile(files().writablePath(name)));
    installStores();
    for (std::size_t store = 0; store < kStoreFiles.size(); ++store) {
        EXPECT_EQ(readFile(files().writablePath(kStoreFiles[store])), before[store]) << kStoreFiles[store];
    }
}

TEST_F(GameAppTest, AChangeWaitsOutAMomentsLockOfAnotherConnectionAndNoLonger) {
    constexpr auto kMoment = std::chrono::milliseconds(100);
    constexpr auto kLongestWait = std::chrono::seconds(2);
    installStores();
    support::StoreWriteLock lock(Store::Guest);
    // The main thread is blocked in runChange meanwhile, so another thread has to free the lock.
    // It uses lock by reference and must be joined before that goes out of scope.
    std::thread releaser([&lock, kMoment] {
        std::this_thread::sleep_for(kMoment);
        lock.release();
    });
    EXPECT_TRUE(runChange(Store::Guest, sql::kWriteGuestToken, {"kept"}));
    releaser.join();
    EXPECT_EQ(queryText(Store::Guest, sql::kReadGuestToken), "kept");

    const support::StoreWriteLock held(Store::Guest);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(runChange(Store::Guest, sql::kWriteGuestToken, {"lost"}));
    EXPECT_LT(std::chrono::steady_clock::now() - began, kLongestWait);
}

TEST_F(GameAppTest, StatementsInARowUnderALockThatOutlastsAMomentWaitOneMomentInAll) {
    constexpr auto kMoment = std::chrono::milliseconds(kStoreLockMomentMilliseconds);
    constexpr int kInARow = 8;  // as a frame of the map may run
    installStores();
    {
        const support::StoreWriteLock held(Store::PlayResult);
        const auto began = std::chrono::steady_clock::now();
        for (int change = 0; change < kInARow; ++change) {
            EXPECT_FALSE(runChange(Store::PlayResult, sql::kQueueSetFirstRow, {"lost"}));
        }
        // Eight refused changes must take less than two moments together. Were each to wait its
        // own, the total would be eight, so once a lock has outlasted its moment the next changes
        // have to fail without waiting.
        EXPECT_LT(std::chrono::steady_clock::now() - began, 2 * kMoment);
    }
    EXPECT_TRUE(runChange(Store::PlayResult, sql::kQueueSetFirstRow, {"kept"})) << "the lock is gone";

    // A moment later, the next lock is waited out again.
    std::this_thread::sleep_for(kMoment);
    support::StoreWriteLock lock(Store::PlayResult);
    std::thread releaser([&lock, kMoment] {
        std::this_thread::sleep_for(kMoment / 2);
        lock.release();
    });
    EXPECT_TRUE(runChange(Store::PlayResult, sql::kQueueSetFirstRow, {"kept again"}));
    releaser.join();
}

TEST_F(GameAppTest, EachOfTwoShortLocksInTurnIsWaitedOutForAMomentOfItsOwn) {
    // Neither lock outlasts a moment, the two together do: the second is met while the first one's moment still runs.
    constexpr auto kHeld = std::chrono::milliseconds(kStoreLockMomentMilliseconds * 2 / 3);
    installStores();
    for (const char* token : {"first", "second"}) {
        SCOPED_TRACE(token);
        support::StoreWriteLock lock(Store::Guest);
        std::thread releaser([&lock, kHeld] {
            std::this_thread::sleep_for(kHeld);
            lock.release();
        });
        EXPECT_TRUE(runChange(Store::Guest, sql::kWriteGuestToken, {token}));
        releaser.join();
        EXPECT_EQ(queryText(Store::Guest, sql::kReadGuestToken), token);
    }
}

TEST_F(GameAppTest, AStoreComesFromItsSeedAndNeverFromAStatement) {
    std::ofstream(devicePath() + ".part") << "left by a crash";
    // sqlite3_open creates a missing file by default, so a statement run before installation must
    // not open the store that way: an empty database would then stand in the seed's place.
    EXPECT_THAT(runStatement(Store::Device, "CREATE TABLE t (c)"), IsEmpty());
    EXPECT_FALSE(fileExists(devicePath()));

    installStores();
    EXPECT_EQ(readFile(devicePath()), files().readAsset("data/device_0.dat"));
    EXPECT_FALSE(fileExists(devicePath() + ".part"));
}

TEST_F(GameAppTest, StatementsBindTheirValuesWhole) {
    installStores();
    // The length of 30 is given because a string built from the literal alone would end at the
    // embedded zero; the bound value must keep the four letters after it.
    const std::string hostile = std::string("1'); DROP TABLE _DATA; --\0tail", 30);
    runStatement(Store::LikeFriend, "INSERT INTO _DATA (_DATA) VALUES (?), (?)", {hostile, {}});
    // typeof shows that the empty value was bound as empty text and not as NULL.
    EXPECT_THAT(runStatement(Store::LikeFriend, "SELECT _DATA, typeof(_DATA) FROM _DATA"),
                ElementsAre(ElementsAre(hostile, "text"), ElementsAre("", "text")));
    EXPECT_EQ(queryText(Store::LikeFriend, "SELECT missing FROM _DATA"), std::nullopt);
}

TEST_F(GameAppTest, ASealedRecordOutlivesTheSessionKey) {
    installStores();
    EXPECT_FALSE(hasSealedRecord(Store::Purchase));
    game->cipherKey = base64_encode("first session...");
    writeSealedRecord(Store::Purchase, R"({"order":7})");
    runStatement(Store::PlayResult, "UPDATE _DATA SET _DATA = ?", {game->veloriaEncode(R"({"score":9})")});
    EXPECT_EQ(readSealedRecord(Store::PlayResult).value()["score"].integer(), 9);

    game->cipherKey = base64_encode("second session..");
    EXPECT_EQ(readSealedRecord(Store::Purchase).value()["order"].integer(), 7);
    // The check for a record looks at what is stored, not at whether it can be read: the one
    // encoded with the first session's key is there but no longer opens, while the one from
    // writeSealedRecord does not depend on that key.
    EXPECT_TRUE(hasSealedRecord(Store::PlayResult));
    EXPECT_FALSE(readSealedRecord(Store::PlayResult));

    clearSealedRecord(Store::Purchase);
    EXPECT_EQ(queryText(Store::Purchase, "SELECT _DATA FROM _DATA"), "0");
}

TEST_F(GameAppTest, TheBackgroundStopsTheGameAndTellsTheScenes) {
    launch();
    using namespace notification;
    std::vector<std::string> heard;
    // Subscribed in exactly the reverse of the expected order, so the order heard comes from the
    // posts and not from the subscriptions. The name is captured by value, as it ends with the
    // loop's turn.
    for (const auto name :
         {kResumeSetupLayerCall, kResumeStartSceneCall, kResumeGameCall, kPausePlayLayerCall, kPauseGameCall}) {
        director().runningScene()->observe(name, [&heard, name] { heard.push_back(name); });
    }
    game->applicationDidEnterBackground();
    runFor(2);
    EXPECT_TRUE(findSprite("png/kakao.png"));
    game->applicationWillEnterForeground();
    runFor(2);
    EXPECT_FALSE(findSprite("png/kakao.png"));

    EXPECT_THAT(heard, ElementsAre(kPauseGameCall, kPausePlayLayerCall, kResumeGameCall, kResumeStartSceneCall,
                                   kResumeSetupLayerCall));
    EXPECT_EQ(host.calls(java::kCancelNotification).size(), 2u);
}

TEST_F(GameAppTest, TheBackgroundSchedulesTheHeartsFullNotification) {
    const struct {
        int hearts;
        bool pushOn;
        bool mapShown;
    } cases[] = {{4, true, true}, {5, true, true}, {2, false, true}, {2, true, false}, {2, true, true}};
    game->heartTimer = 600;
    for (const auto& [hearts, pushOn, mapShown] : cases) {
        std::tie(game->heartCount, game->pushOn, game->worldMapShown) = std::tie(hearts, pushOn, mapShown);
        game->applicationDidEnterBackground();
    }
    // With 4 hearts one is missing, due in 600. With 2 hearts three are missing: 600 for the first
    // and 1800 for each of the other two, 4200 in all. Full hearts, push switched off or a map not
    // shown schedule nothing.
    EXPECT_THAT(host.calls(java::kScheduleNotification), ElementsAre(ElementsAre("600"), ElementsAre("4200")));
}

TEST_F(GameAppTest, TheKakaoProfileTakesDefaultsForWhatIsMissingOrMistyped) {
    game->userId = "guest";
    // The id is 2 to the power 53 plus 1, which a double cannot hold: read through one it would
    // end in 992, so it has to be parsed as a 64-bit integer.
    const std::string full =
        R"({"user_id":9007199254740993,"message_blocked":true,"hashed_talk_user_id":"h","profile_image_url":"p",)"
        R"("nickname":"별","status":3})";
    game->callback_login_info(full);
    EXPECT_EQ(game->userId, "guest");

    game->worldMapShown = true;
    game->callback_login_info("{");
    EXPECT_EQ(game->userId, "guest");
    game->callback_login_info(full);
    EXPECT_EQ(std::tie(game->userId, game->messageBlocked, game->hashedTalkUserId, game->profileImageUrl,
                       game->nickname, game->kakaoStatus),
              std::make_tuple("9007199254740993", true, "h", "p", "별", 3));
    // The fields fall back one by one: a string where an integer belongs gives -1 or 0, a 1 is no
    // boolean, and the absent texts become the text 0. Nothing of the earlier profile is kept.
    game->callback_login_info(R"({"user_id":"12","message_blocked":1,"nickname":null,"status":"3"})");
    EXPECT_EQ(std::tie(game->userId, game->messageBlocked, game->hashedTalkUserId, game->profileImageUrl,
                       game->nickname, game->kakaoStatus),
              std::make_tuple("-1", false, "0", "0", "벨로리아", 0));
}

template <int width>
struct FrameWidth : support::GameFixture {
    // Launches in the constructor, so the picture set has been chosen from the frame width before
    // a test's body runs: 720 takes hd, 719 takes sd.
    FrameWidth() : GameFixture({.frameSize = {width, 1280}}) { launch(); }
};
using WideFrame = FrameWidth<720>;
using NarrowFrame = FrameWidth<719>;

TEST_F(WideFrame, TakesTheSharpPictures) {
    EXPECT_EQ(files().searchPath(), "hd");
    EXPECT_NEAR(pictures().find("dark_bg.png").size.width, 320, 1);
}

TEST_F(NarrowFrame, TakesTheSmallPictures) {
    EXPECT_EQ(files().searchPath(), "sd");
    EXPECT_NEAR(pictures().find("dark_bg.png").size.width, 320, 1);
}

}  // namespace
}  // namespace veloria
