// Into a stage and back from it.
#include <gmock/gmock.h>

#include <fmt/core.h>

#include <filesystem>

#include "game/app/Stores.h"
#include "game/play/MapScreenshot.h"
#include "server/stages/Stages.h"
#include "support/game/WorldFixture.h"

namespace veloria {
namespace {

using testing::HasSubstr;

// The two paths serve both to replace or fail an answer and to count the requests that reached the
// server.
constexpr auto kLevelData = "/api/_selecte_level_data.php";
constexpr auto kSavePlayData = "/api/_savePlayData.php";
constexpr auto kNetworkError = "네트워크 오류";

using MapStage = WorldFixture;

/// One element of the upload's answer: a first clear of `clearStage` with one star.
std::string savedPlay(int clearStage, int bonusCrystals = 0, int totalStars = 99) {
    // Numbers go out as quoted strings, and doubled braces are fmt's way to write a literal one.
    // The star is fixed at 1, which lets a test set it against better stars already stored.
    return fmt::format(R"({{"total_star":"{}","bestScoreFlg":"0","_reviewFlg":"0","clearStage":"{}","star":"1",)"
                       R"("score":"10","newClearFlg":"1","heart":"5","sp_stage_clear_flg":"0",)"
                       R"("bonus_crystal":"{}","bonus_heart":"0"}})",
                       totalStars, clearStage, bonusCrystals);
}

// Elements must come already joined by commas, since they are put into the array as they are.
std::string savePlayAnswer(const std::string& elements) {
    return R"({"resultCode":0,"savePlayData":[)" + elements + "]}";
}

TEST_F(MapStage, ANewPlayerClearsTheFirstGroupAndFindsItSoAtTheNextStart) {
    enter();
    EXPECT_TRUE(findLabel("붉은색 마법진"));
    walkToStage(1);
    dismiss(popup::kStory);
    awaitArrival();
    EXPECT_EQ(game->monsterGroup, 1) << "the prologue's own group stays behind";
    // The map's furniture appears as the stages advance: the bottom bar shows from stage 3, the
    // hint goes after stage 3, and button 4 is no longer locked from stage 3 on.
    for (int stage = 1; stage <= kStagesPerGroup; ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(world()->child(map_tag::kBottomBar)->isVisible(), stage > 2);
        EXPECT_EQ(map()->child(map_tag::kHint) != nullptr, stage <= 3);
        EXPECT_EQ(map()->child(map_tag::kLockedButton + 4) != nullptr, stage <= 2);
        // An ASSERT inside a helper leaves only that helper, so the wrapper is what ends the test
        // when a stage cannot be started or played.
        ASSERT_NO_FATAL_FAILURE(start(stage));
        ASSERT_NO_FATAL_FAILURE(playToResult());
        dismiss(popup::kResult);
    }
    EXPECT_TRUE(isOpen(popup::kStory)) << "the monster retreats";
    EXPECT_EQ(server.player().tutorial, kTutorialDone);

    // A second start has to rebuild the map from what was stored, so this shows that the five
    // clears outlast the run: the avatar stands at stage 5, button 9 is open and button 10 still
    // locked.
    quit();
    enter();
    EXPECT_EQ(world()->avatarPlace(), layout().stageStart(5));
    EXPECT_TRUE(map()->child(map_tag::kOpenButton + 9));
    EXPECT_TRUE(map()->child(map_tag::kLockedButton + 10));
    EXPECT_TRUE(map()->child(4 * map_tag::kStarsPerButton + 1));
}

TEST_F(MapStage, EachSceneOnTheWayCarriesItsName) {
    const auto running = [] { return director().runningScene()->name(); };
    // The server's player is prepared before the login, so that the map already has stage 8 within
    // reach when it first appears.
    server.clearStagesUpTo(7);
    logIn();
    EXPECT_EQ(running(), "StartScene");
    enterWorldMap();
    EXPECT_EQ(running(), "WorldScene");
    start(8);
    EXPECT_EQ(running(), "PlayScene");
}

TEST_F(MapStage, TheAmbienceStopsOnLeavingEvenWithEffectsOff) {
    enterWithCleared(7);
    game->effectsOn = false;
    // Without this check the later one would also pass if the ambience had not been playing at
    // all.
    ASSERT_THAT(loopingSounds(), testing::Contains("world_1_ambience"));
    start(8);
    EXPECT_THAT(loopingSounds(), testing::Not(testing::Contains("world_1_ambience")));
    EXPECT_EQ(game->stageDocument, server::stageBase64(8));
}

TEST_F(MapStage, TheStartTakesAPictureOfTheMapAndLeavesForPlayTwoSecondsLater) {
    keepGraphicsDevice();
    enterWithCleared(7);
    walkToStage(8);
    settle();
    ASSERT_TRUE(isOpen(popup::kReady));
    // A picture left by an earlier run would satisfy the check below, so the file has to be gone
    // before the start is posted.
    std::filesystem::remove(screenshotPath());
    post(notification::kReadyLayerStartGameCall);
    step();
    EXPECT_FALSE(isOpen(popup::kReady));
    EXPECT_TRUE(std::filesystem::exists(screenshotPath()));
    EXPECT_THAT(loopingSounds(), testing::Not(testing::Contains("world_1_ambience")));
    // The two waits enclose the two seconds: after one step and 1.9 s the map is still there with
    // its music faded to 0, and 0.2 s later the change of scene is due, with 0.3 s more for it to
    // finish.
    runFor(1.9f);
    EXPECT_TRUE(world());
    EXPECT_EQ(audio().musicVolume(), 0);
    runFor(0.2f);
    EXPECT_TRUE(runUntil([] { return !world() && !director().isChangingScene(); }, 0.3f));
}

TEST_F(MapStage, AReplayFromTheResultLeavesForPlayWithoutANewPicture) {
    enterWithCleared(7);
    returnFromPlay(8, 3);
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
    // With the old file removed, its absence at the end proves that the replay took no picture.
    std::filesystem::remove(screenshotPath());
    post(notification::kResultLayerStartGameCall);
    EXPECT_FALSE(isOpen(popup::kResult));
    // The limit of 1.2 s is shorter than the two seconds that a start from the map takes, so a
    // replay that went through the same wait would fail here.
    EXPECT_TRUE(runUntil([] { return !world() && !director().isChangingScene(); }, 1.2f));
    EXPECT_FALSE(std::filesystem::exists(screenshotPath()));
}

TEST_F(MapStage, AnOpeningCutSceneShowsOnceInARun) {
    enterWithCleared(21);
    walkToStage(21);
    dismiss(popup::kStartCutScene);
    dismiss(popup::kReady);
    // The second walk to the same stage must reach the ready pop-up without a cut scene in
    // between; settle() would otherwise end with the ready pop-up still closed.
    walkToStage(21);
    settle();
    EXPECT_TRUE(isOpen(popup::kReady));
}

TEST_F(MapStage, LevelDataWithoutAStageIsANetworkError) {
    enterWithCleared(7);
    // The code reports success but the data is empty, so the code alone must not open the ready
    // pop-up.
    replyWith(kLevelData, R"({"resultCode":0,"data":{}})");
    walkToStage(8);
    settle();
    EXPECT_EQ(fatalPopupTitle(), kNetworkError);
    EXPECT_FALSE(isOpen(popup::kReady));
}

TEST_F(MapStage, AnUploadThatFailedIsMadeAtTheNextStartWithItsStageReadyForARetry) {
    enterWithCleared(7);
    // The second round changes the session key between the two runs, so the kept record must be
    // readable without the key under which the play was made.
    for (const auto& [stage, newKey] : {std::pair{8, false}, {9, true}}) {
        failRequests(kSavePlayData);
        returnFromPlay(stage, 2);
        ASSERT_TRUE(runUntil([] { return fatalPopupTitle() == kNetworkError; }));
        quit();
        // The fault has to go before the next start, because that start makes the upload again.
        server.clearFaults();
        if (newKey) server.rotateSessionKey();
        enter();
        EXPECT_TRUE(isOpen(popup::kResult));
        EXPECT_EQ(server.stars(stage), 2);
        // The stage's document must be back as well, since a retry from the result needs it and
        // this run has not opened the stage.
        EXPECT_EQ(game->stageDocument, server::stageBase64(stage));
        EXPECT_FALSE(hasSealedRecord(Store::PlayResult));
    }
}

TEST_F(MapStage, TheUploadsAnswerSetsTheTotalsAndKeepsTheBetterStars) {
    enterWithCleared(7);
    // The first case names stage 5 although stage 8 was played, and the answer wins. The second
    // goes past the end: stage 300 is held at kStageCount, and the crystals stop at INT_MAX.
    const struct { int cleared, shownLast, bonusCrystals; } cases[] = {{5, 5, 2}, {300, kStageCount, INT_MAX}};
    for (const auto& [cleared, shownLast, bonus] : cases) {
        SCOPED_TRACE(cleared);
        const int storedStars = game->stages[5].stars;
        // The answer brings one star, so the stored stage must have more than one for the
        // comparison below to mean something.
        ASSERT_GT(storedStars, 1);
        // Both values are set apart from what the answer should leave, 5 hearts and a timer of 0,
        // so that a skipped update shows.
        game->heartCount = 4;
        game->heartTimer = 100;
        const int crystals = game->crystalCount;
        replyWith(kSavePlayData, savePlayAnswer(savedPlay(cleared, bonus)));
        returnFromPlay(8, 1);
        ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
        EXPECT_EQ(game->totalStars, 99);
        // Adding 0LL widens the sum before the bonus goes in; as int, a bonus of INT_MAX would
        // overflow in the test itself.
        EXPECT_EQ(game->crystalCount, std::min<long long>(crystals + 0LL + bonus, INT_MAX));
        EXPECT_EQ(game->heartCount, 5);
        EXPECT_EQ(game->heartTimer, 0);
        EXPECT_EQ(game->lastStage, shownLast);
        EXPECT_EQ(game->stages[5].stars, storedStars) << "a worse play keeps the better stars";
        dismiss(popup::kResult);
    }
}

TEST_F(MapStage, AFirstClearOfNoStageOfTheMapLeavesTheLastStageAndTheStripWhereTheyWere) {
    enterWithCleared(7);
    // One value lies just below the first stage and the other is the smallest int, where careless
    // arithmetic on a stage number would overflow. The last stage must be the 8 that was played,
    // not the number in the answer.
    for (const int cleared : {0, INT_MIN}) {
        SCOPED_TRACE(cleared);
        replyWith(kSavePlayData, savePlayAnswer(savedPlay(cleared)));
        returnFromPlay(8, 1);
        dismiss(popup::kResult);
        EXPECT_EQ(game->lastStage, 8) << "the stage that was played";
        tapPicture("location_btn.png");
        runFor(1);
        EXPECT_TRUE(isOpen(popup::kWorldStrip));
        dismiss(popup::kWorldStrip);
    }
}

TEST_F(MapStage, AnAnswerOfTenThousandClearsGivesWhatTheOneUploadedClearGives) {
    enterWithCleared(7);
    // Short elements, so that the answer stays within what the game takes in.
    std::string elements = savedPlay(8, 20, 30);
    // The loop adds stages 9 to 10007, with 20 crystals each. Had they all counted, the player
    // would gain 200,000 crystals; only the first element, for the stage that was played, may give
    // its 20.
    for (int element = 1; element < 10'000; ++element) {
        elements += fmt::format(R"(,{{"clearStage":"{}","newClearFlg":"1","bonus_crystal":"20"}})", 8 + element);
    }
    replyWith(kSavePlayData, savePlayAnswer(elements));
    const int crystals = game->crystalCount;
    returnFromPlay(8, 1);
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
    EXPECT_EQ(game->crystalCount, crystals + 20);
    EXPECT_EQ(game->totalStars, 30);
    EXPECT_EQ(game->stages[8].state, StageState::Cleared);
    // Stage 9 belongs to the second element, the first one that must be ignored.
    EXPECT_NE(game->stages[9].state, StageState::Cleared) << "no other stage is cleared";
    EXPECT_EQ(game->lastStage, 8);
    runFor(1);
    EXPECT_TRUE(findLabel("- STAGE 8 -")) << "the pop-up of the stage played";
    dismiss(popup::kResult);
}

TEST_F(MapStage, AnyAnswerOfTheServersOnThePlaySettlesTheResult) {
    enterWithCleared(7);
    // `fatal` means the network error pop-up that stops the map's input, `shown` the result
    // pop-up. Neither is set for code 4, where the result is dropped and the map simply goes on.
    // The last two cases show that the play's data counts even with an unexpected code or none.
    const struct {
        std::string answer;
        bool fatal, shown;
    } cases[] = {
        {R"({"resultCode":4})", false, false},
        {R"({"resultCode":1})", true, false},
        {R"({"resultCode":0})", true, false},
        {R"({"resultCode":7,"savePlayData":[)" + savedPlay(8) + "]}", false, true},
        {R"({"savePlayData":[)" + savedPlay(8) + "]}", false, true},
    };
    for (const auto& [answer, fatal, shown] : cases) {
        SCOPED_TRACE(answer);
        replyWith(kSavePlayData, answer);
        returnFromPlay(8, 3);
        runFor(1);
        // The record goes in all five cases, the fatal ones included: the server has answered on
        // this play, so there is nothing to upload again.
        EXPECT_FALSE(hasSealedRecord(Store::PlayResult));
        EXPECT_EQ(isOpen(popup::kResult), shown);
        EXPECT_EQ(fatalPopupTitle(), fatal ? kNetworkError : "");
        // The pop-up is closed before the input is checked, because the map is expected to take
        // input again only once the result is done with.
        if (shown) dismiss(popup::kResult);
        EXPECT_EQ(world()->takesInput(), !fatal);
    }
}

// The counterpart of the settled answers: here the record must survive. Code 7 appears in both
// tests and is settled only when the play's outcome comes with it.
TEST_F(MapStage, AClearAnsweredWithWhatIsNotTheServersWordOnItGoesUpOnceAtTheNextStart) {
    using server::Fault;
    const struct {
        const char* answer;
        Fault fault;
        bool fatal;
    } cases[] = {
        {"a page that is not JSON, as a proxy's", {Fault::Kind::Garbage}, true},
        {"an update required", {Fault::Kind::Reply, 1, R"({"resultCode":10})"}, false},
        {"JSON of another code and without the play's outcome", {Fault::Kind::Reply, 1, R"({"resultCode":7})"}, true},
        {"JSON without a code, as a proxy's", {Fault::Kind::Reply, 1, R"({"error":"busy"})"}, true},
    };
    enterWithCleared(7);
    int stage = 8;
    for (const auto& [answer, fault, fatal] : cases) {
        SCOPED_TRACE(answer);
        // The replies are limited to one request, so the upload at the next start reaches the real
        // handler.
        server.injectFault(kSavePlayData, fault);
        returnFromPlay(stage, 2);
        runFor(1);
        EXPECT_FALSE(isOpen(popup::kResult));
        EXPECT_EQ(fatalPopupTitle(), fatal ? kNetworkError : "");
        EXPECT_EQ(world()->takesInput(), !fatal);
        // The server has not recorded the clear, which is why the upload must be made again.
        EXPECT_FALSE(server.hasCleared(stage));
        // Counted before the restart, so that the sum below covers just the next start, where
        // exactly one more upload is allowed.
        const int uploads = server.requestCount(kSavePlayData);

        quit();
        enter();
        ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
        EXPECT_EQ(server.stars(stage), 2);
        dismiss(popup::kResult);
        EXPECT_FALSE(hasSealedRecord(Store::PlayResult));
        EXPECT_EQ(server.requestCount(kSavePlayData), uploads + 1) << "once";
        // Each case takes a fresh stage, 8 to 11, so a clear from an earlier case cannot pass for
        // this one.
        ++stage;
    }
}

TEST_F(MapStage, AnUnreadableOrDroppedResultGivesTheMapBackAtOnceWithTheMonsterInPlace) {
    // Waits for the container first, as the checks that follow look for things that are absent and
    // would also hold on a map not yet built. The second of running time gives a retreat the
    // chance to begin.
    const auto expectBareMap = [this] {
        ASSERT_TRUE(runUntil([] { return world() && world()->child(map_tag::kContainer); }));
        EXPECT_FALSE(world()->child(map_tag::kBackdrop) || world()->child(map_tag::kCover));
        runFor(1);
        EXPECT_FALSE(isOpen(popup::kStory)) << "the monster does not retreat";
        EXPECT_TRUE(world()->takesInput());
        EXPECT_FALSE(hasSealedRecord(Store::PlayResult));
    };
    // The prologue's monster stands apart from the first group.
    enter();
    // A lone brace is sealed properly but is not valid JSON, so the failure comes from parsing and
    // not from opening the record.
    writeSealedRecord(Store::PlayResult, "{");
    show(Layer::create());
    testing::internal::CaptureStdout();
    director().replaceScene(WorldScene::createScene());
    expectBareMap();
    // The output is compared as a whole: the message must come once, and nothing else may be
    // printed while the map settles.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error parsing\n");

    quit();
    enterWithCleared(7);
    // The second way to a bare map: the record can be read, but code 4 makes the game drop the
    // result.
    replyWith(kSavePlayData, R"({"resultCode":4})");
    returnFromPlay(8, 3);
    expectBareMap();
}

TEST_F(MapStage, AFailedStageIsNotUploaded) {
    enterWithCleared(7);
    // No stars means a failed stage. It still gets its result pop-up, but no request, and its
    // record is removed all the same.
    returnFromPlay(8, 0);
    dismiss(popup::kResult);
    EXPECT_EQ(server.requestCount(kSavePlayData), 0);
    EXPECT_FALSE(hasSealedRecord(Store::PlayResult));
    EXPECT_TRUE(world()->takesInput());
}

TEST_F(MapStage, EveryClearTypeButZeroIsAClear) {
    enterWithCleared(7);
    // Values on both sides of zero, and neither of them the usual 1, show that the test is for
    // "not zero" and not for a certain type.
    for (const auto& [stage, clearType] : {std::pair{8, 2}, {9, -1}}) {
        SCOPED_TRACE(clearType);
        const int uploads = server.requestCount(kSavePlayData);
        returnFromPlay(stage, 2, 500, clearType);
        dismiss(popup::kResult);
        EXPECT_EQ(server.requestCount(kSavePlayData), uploads + 1);
        EXPECT_EQ(server.stars(stage), 2);
    }
}

TEST_F(MapStage, AClearWaitsForItsOwnAccountWhileAnotherPlays) {
    enterWithCleared(7);
    failRequests(kSavePlayData);
    returnFromPlay(8, 2);
    ASSERT_TRUE(runUntil([] { return fatalPopupTitle() == kNetworkError; }));
    quit();
    server.clearFaults();
    // The failed attempts are already in this number, so later sums count only what comes after
    // it.
    const int guestsUploads = server.requestCount(kSavePlayData);

    enter(Login::Kakao);
    runFor(1);
    EXPECT_FALSE(isOpen(popup::kResult));
    EXPECT_EQ(server.requestCount(kSavePlayData), guestsUploads) << "not under another account";
    returnFromPlay(1, 3);
    dismiss(popup::kResult);
    // While the other account is logged in, the server's player is that account: its own stage 1
    // has 3 stars and the waiting stage 8 has none.
    EXPECT_EQ(std::tuple(server.stars(1), server.stars(8)), std::tuple(3, 0));
    quit();

    enter();
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
    EXPECT_EQ(server.stars(8), 2);
    // One upload is the other account's stage 1, the second the waiting stage 8 after the return
    // of its owner.
    EXPECT_EQ(server.requestCount(kSavePlayData), guestsUploads + 2);
    EXPECT_FALSE(hasSealedRecord(Store::PlayResult));
}

TEST_F(MapStage, AnotherAccountsFailedStageIsNotShown) {
    enterWithCleared(7);
    // A failed stage needs no upload, but it belongs to one account too: the other must get a free
    // map, and the owner still finds the result afterwards.
    leaveResult(9, 0);  // and the game ends before the map is back
    quit();
    enter(Login::Kakao);
    runFor(1);
    EXPECT_FALSE(isOpen(popup::kResult));
    EXPECT_TRUE(world()->takesInput());
    quit();

    enter();
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
    EXPECT_FALSE(hasSealedRecord(Store::PlayResult));
}

TEST_F(MapStage, AResultThatItsStoreRefusesIsTakenUpInTheSameRun) {
    enterWithCleared(7);
    // While the store is frozen the result cannot pass through its record, so the map must get it
    // from memory. One upload and an empty waiting list show that it is taken up once and not
    // repeated when the store works again.
    withFrozenStore(Store::PlayResult, [this] {
        returnFromPlay(8, 2);
        dismiss(popup::kResult);
    });
    EXPECT_EQ(server.stars(8), 2);
    EXPECT_EQ(server.requestCount(kSavePlayData), 1);
    EXPECT_FALSE(game->pendingResults.waiting());
}

/// A result that was settled while the store would not let it go, and that a later start therefore takes up first.
struct KeptResult {
    const char* name;
    int stage;
    int stars;  ///< none for a failed stage
};

// gtest finds this by the argument's type, so it must stay in the same namespace as KeptResult.
// The printed name becomes part of the test's name and may therefore hold only letters, digits and
// underscores.
void PrintTo(const KeptResult& kept, std::ostream* out) { *out << kept.name; }

class ClearBehindAKeptResult : public WorldFixture, public testing::WithParamInterface<KeptResult> {};

/// The server keeps one play per account: once another stage has started, a clear that has not gone up is lost.
TEST_P(ClearBehindAKeptResult, GoesUpBeforeAnotherStageCanStart) {
    constexpr int kCleared = 9;
    enterWithCleared(kCleared - 1);
    leaveResult(GetParam().stage, GetParam().stars);
    // The result is shown and dismissed, but its record cannot be removed. That leaves it ahead of
    // the clear of stage 9 that fails to upload next.
    withFrozenStore(Store::PlayResult, [this] {
        showNewMap();
        dismiss(popup::kResult);
    });
    // Only a special stage leads to the album, which would otherwise cover the map for the next
    // play.
    if (isOpen(popup::kAlbum)) dismiss(popup::kAlbum);
    failRequests(kSavePlayData);
    returnFromPlay(kCleared, 2);
    ASSERT_TRUE(runUntil([] { return fatalPopupTitle() == kNetworkError; }));
    quit();
    server.clearFaults();
    // Read after the kept result was first settled, so that its second upload must not give a
    // heart again: in all three cases just one heart comes, for stage 9.
    const int hearts = server.player().hearts;
    const int uploads = server.requestCount(kSavePlayData);

    enter();
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
    EXPECT_EQ(server.stars(kCleared), 2);
    // A kept clear goes up again before stage 9, which makes two requests; a failed stage sends
    // nothing, so one remains.
    EXPECT_EQ(server.requestCount(kSavePlayData), uploads + (GetParam().stars > 0 ? 2 : 1)) << "a kept clear first";
    EXPECT_EQ(std::tuple(server.player().hearts, game->heartCount), std::tuple(hearts + 1, hearts + 1))
        << "the heart comes back";
    dismiss(popup::kResult);
    // With the special stage taken up first, its mode must not cling to the ordinary result that
    // follows.
    EXPECT_FALSE(game->specialStageMode);
    EXPECT_EQ(game->lastStage, kCleared);
    // Starting stage 10 is the moment from which a clear still waiting would be lost, so stage 9
    // must have its stars by now and keep them.
    ASSERT_NO_FATAL_FAILURE(start(kCleared + 1));
    EXPECT_EQ(server.stars(kCleared), 2);
    EXPECT_FALSE(hasSealedRecord(Store::PlayResult));
}

const KeptResult kKeptResults[] = {
    {"Clear", 8, 1},
    {"FailedStage", 8, 0},
    {"SpecialStage", 1001, 3},
};

INSTANTIATE_TEST_SUITE_P(Each, ClearBehindAKeptResult, testing::ValuesIn(kKeptResults),
                         testing::PrintToStringParamName());

TEST_F(MapStage, ClearsBehindResultsThatTheStoreKeepsGoUpEachAtTheNextStart) {
    enterWithCleared(7);
    leaveResult(8, 2);
    withFrozenStore(Store::PlayResult, [this] {
        showNewMap();
        dismiss(popup::kResult);
    });
    // The queue grows by one in each round. For stage 9 the next start sends 8 and 9, so 9 - 7 = 2
    // uploads; for stage 10 it sends three, for stage 11 four.
    for (const int stage : {9, 10, 11}) {
        SCOPED_TRACE(stage);
        failRequests(kSavePlayData);
        returnFromPlay(stage, 2);
        ASSERT_TRUE(runUntil([] { return fatalPopupTitle() == kNetworkError; }));
        quit();
        server.clearFaults();
        const int uploads = server.requestCount(kSavePlayData);
        // The play itself returned with the store working, so its record was written; only the
        // start that settles it runs frozen, which keeps the whole queue for the next round.
        withFrozenStore(Store::PlayResult, [this] {  // and so every result before this one stays
            enter();
            ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
        });
        EXPECT_EQ(server.stars(stage), 2);
        EXPECT_EQ(server.requestCount(kSavePlayData), uploads + stage - 7) << "those kept before it, and it";
        dismiss(popup::kResult);
    }
}

TEST_F(MapStage, AResultThatAnOlderBuildLeftUnderTheSessionKeyIsUploaded) {
    enterWithCleared(7);
    // Everything here comes from the running game and server, so the record must be built and
    // encoded before quit(). The play token has to be one the server gave out for stage 8, or the
    // upload would not match a play.
    const std::string record = fmt::format(
        R"({{ "accountSeq":{}, "playSessionToken" : {}, "playToken" : {}, "resultScore" : 500, "stageNum" : 8 , )"
        R"("resultStar" : 2 , "clearType" : 1 , "mapData" : ""  }})",
        game->accountSeq, game->sessionToken, server.beginPlay(8));
    // Writes the row directly, past the game's own way of saving, because that would produce
    // today's form of the record.
    runStatement(Store::PlayResult, "UPDATE _DATA SET _DATA = ? WHERE id = 1", {game->veloriaEncode(record)});
    quit();
    enter();
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
    EXPECT_EQ(server.stars(8), 2);
    EXPECT_FALSE(hasSealedRecord(Store::PlayResult));
}

TEST_F(MapStage, ASpecialStageKeepsItsBestAndLeadsBackToTheAlbum) {
    enterWithCleared(7);
    // The worse play comes second, so the 3 stars and 900 points must survive it. Stage 1001 is
    // kept at index 1 of specialStages, apart from the ordinary stages, and lastStage stays at 7.
    for (const auto& [stars, score] : {std::pair{3, 900}, {1, 200}}) {
        returnFromPlay(1001, stars, score);
        dismiss(popup::kResult);
        EXPECT_TRUE(isOpen(popup::kAlbum));
    }
    EXPECT_EQ(game->specialStages[1].stars, 3);
    EXPECT_EQ(game->specialStages[1].score, 900);
    EXPECT_EQ(game->lastStage, 7);
    EXPECT_FALSE(game->specialStageMode);

    game->specialStageMode = true;
    post(notification::kSpStageLayerOpenReadyLayerCall, 1001);
    settle();
    EXPECT_TRUE(isOpen(popup::kReady));
    // The number posted is one less than the stage asked of the server: 1001 becomes 1002. The
    // current ordinary stage is left alone.
    EXPECT_THAT(server.requests(kLevelData).back(), HasSubstr("1002"));
    EXPECT_EQ(game->currentStage, 7);
}

TEST_F(MapStage, ClosingTheMonstersSpeechEndsItsRetreat) {
    enterWithCleared(9);
    // Stage 10 is the last of its group, so dismissing the result sets off the monster's retreat.
    returnFromPlay(10, 3);
    dismiss(popup::kResult);
    ASSERT_TRUE(isOpen(popup::kStory));
    post(notification::kNpcLayer);
    EXPECT_TRUE(world()->takesInput());
    // No frame runs after the post, so the monster must be put at its goal at once instead of
    // walking there.
    EXPECT_EQ(map()->child(map_tag::kMonster)->position(), layout()[{75}].position);
}

TEST_F(MapStage, AShopAskedForByTheResultOpensInPlaceOfTheRetreat) {
    enterWithCleared(9);
    returnFromPlay(10, 3);
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
    post(notification::kResultLayerRetry);
    EXPECT_FALSE(isOpen(popup::kStory));
    dismiss(popup::kHeartShop);
    EXPECT_TRUE(world()->takesInput());
    // The retreat is skipped on screen, but its effect is not: the clear of stage 10 ends group 2
    // and the monster belongs to group 3.
    EXPECT_EQ(game->monsterGroup, 3);
}

}  // namespace
}  // namespace veloria
