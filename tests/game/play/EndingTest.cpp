/*
 * Plays stages to their end and checks what follows: bonus time after a clear, the offer to
 * continue after a failure, and the record that goes to the server. Most tests lay out a tiny
 * board, spend the moves or make the one match that clears it, and then watch flags, labels and
 * timing frame by frame. Crystals are compared on both sides, since the app and the server each
 * keep a total. Several tests end the game or delay an answer halfway, to show that a clear is
 * kept and a continue is paid once.
 */
#include <filesystem>

#include "game/app/Stores.h"
#include "game/play/PauseLayer.h"
#include "game/play/PlayFixture.h"
#include "game/shop/ChargeCrystalLayer.h"

namespace veloria {
namespace {

using server::Fault;

class EndingTest : public PlayTest {
protected:
    // With the default single move, the spare move uses up the turns while the mission stays open,
    // which brings up the fail popup.
    void lose(const std::string& grid = "1d", int moves = 1) {
        start({.grid = grid, .moves = moves});
        spareMove();
        awaitFailPopup();
    }

    // The wait lets the popup change from the offer to the question, whose buttons the callers tap
    // next.
    void reachSecondStep() {
        tapText("이어하기");
        runFor(0.4);
    }

    void payToContinue() {
        reachSecondStep();
        tapText("네");
        runFor(0.3);
    }
};

TEST_F(EndingTest, BonusTimePaysForEveryMoveFiresEverySpecialAndLeavesTheRecord) {
    // Quotes, a backslash, a line break and 200,000 characters must come back unchanged from the
    // stored record at the end of the test.
    app().levelDataResponse = "a \"reply\"\\\n" + std::string(200'000, 'x');
    start({.grid = "0d 0 1 0 # 2b # * 3", .moves = 4, .more = R"("StarQuest":[{"0":3,"1":100,"2":9000}])"});
    swap({0, 3}, {0, 2});
    ASSERT_TRUE(runUntil([this] { return play->bonusTimeFlg; }));
    // The match of three scored 3, which reaches the first star's limit of 3 but not the second's
    // of 100.
    EXPECT_EQ(play->starCount, 1);
    screenshot("play-bonus-time");
    runFor(0.7);
    // The label shows twenty times the score. One move of four went on the swap, and each of the
    // three left pays 50: 3 + 3 * 50 = 153, and 153 * 20 = 3,060.
    EXPECT_EQ(labelText(PlayTag::kScoreLabel), "3,060");
    EXPECT_EQ(labelText(BoardTag::kMovesLabel), "0");
    // Two specials were laid out in the grid, and each of the three remaining moves made another.
    EXPECT_EQ(play->blocks.count([](const BlockState& block) { return block.isSpecial(); }), 2 + 3);

    const PlayResultRecord expected{app().accountSeq,       app().sessionToken, app().playToken, 0, kStage, 2, 1,
                                    app().levelDataResponse};
    PlayResultRecord record = awaitResult();
    // The specials add points of their own when they go off, so only a lower bound is checked.
    // Exchanging the score for 0 lets the next line compare the whole record with the expected
    // one.
    EXPECT_GT(std::exchange(record.resultScore, 0), 153 + 5);
    EXPECT_TRUE(record == expected);
    EXPECT_FALSE(play->blocks.any([](const BlockState& block) { return block.isSpecial(); }));
    EXPECT_EQ(app().nextStage, kStage + 1);
    EXPECT_EQ(audio().music(), "");

    // The record must be readable after a new login even though the session key has changed. The
    // play layer is let go first, because it belongs to the game that quits.
    server.rotateSessionKey();
    play = nullptr;
    quit();
    logIn();
    EXPECT_EQ(app().pendingResults.next().value_or(PlayResultRecord{}).mapData, expected.mapData);
}

/// A moment between the clear and the world map, at which the game ends.
struct EndAfterClear {
    const char* name;
    bool (*reached)(const PlayLayer& play);
};

// GoogleTest finds this by its name and uses it for the test names too, so each name must consist
// of characters allowed there.
void PrintTo(const EndAfterClear& end, std::ostream* out) { *out << end.name; }

class ClearCutShort : public EndingTest, public testing::WithParamInterface<EndAfterClear> {};

TEST_P(ClearCutShort, ReachesTheServerOnceAtTheNextStart) {
    // The same limits as in StarQuest below, with the first star at index 0. The two must be
    // changed together.
    constexpr int kStarScores[] = {3, 100, 9000};
    start({.grid = "0d 0 1 0 # 2b # * 3", .moves = 4, .more = R"("StarQuest":[{"0":3,"1":100,"2":9000}])"});
    swap({0, 3}, {0, 2});
    ASSERT_TRUE(runUntil([this] { return play->clearFlg && GetParam().reached(*play); }, 60));
    // Taken before the game quits, since the layer they come from is gone afterwards.
    const bool finished = play->leaving;
    const int score = play->score;
    const int stars = play->starCount;
    play = nullptr;
    quit();
    logIn();
    enterWorldMap();
    settle();

    const std::vector<std::string> uploads = server.requests("/api/_savePlayData.php");
    ASSERT_EQ(uploads.size(), 1u);
    const int sentScore = Json::parse(uploads[0]).value()["savePlayData"]["resultScore"].integer();
    // Before the end the record holds the score of its last star at least: a score short of it could not be one.
    const int leastScore = stars == 0 ? 1 : kStarScores[stars - 1];
    // A play that had finished must send its exact score. One cut short may send an earlier one:
    // with a score of 153 and two stars, anything from 100 to 153 passes.
    EXPECT_TRUE(finished ? sentScore == score : sentScore >= leastScore && sentScore <= score)
        << sentScore << " of " << score;
    EXPECT_EQ(server.stars(kStage), stars) << "the stars reached so far";
    EXPECT_EQ(app().stages[kStage].state, StageState::Cleared);
}

// Listed in the order in which play passes through them. Lambdas without captures turn into the
// plain function pointers the struct holds.
const EndAfterClear kEndsAfterClear[] = {
    {"AtTheClear", [](const PlayLayer&) { return true; }},
    {"DuringTheBanner", [](const PlayLayer& play) { return play.finishAniFlg; }},
    {"DuringBonusMoves", [](const PlayLayer& play) { return play.bonusTimeFlg && play.movesLeft == 1; }},
    {"WhileTheBonusSettles",
     [](const PlayLayer& play) { return play.movesLeft == 0 && !play.bonusTimeFlg && !play.leaving; }},
    {"OnTheWayToTheMap", [](const PlayLayer& play) { return play.leaving; }},
};

INSTANTIATE_TEST_SUITE_P(Each, ClearCutShort, testing::ValuesIn(kEndsAfterClear), testing::PrintToStringParamName());

TEST_F(EndingTest, BonusTimeConvertsColourBlocksOnlyAndPaysWithoutOne) {
    start({.grid = "0d 0 1 0 # =7 =30 K S1", .moves = 4});
    // Blocks below the first row are kept out of matches, so the swap scores exactly 3 and the sum
    // below holds.
    for (BlockSprite* block : play->blocks) block->setdontMactingFlg(block->getdontMactingFlg() || block->getRow() > 0);
    swap({0, 3}, {0, 2});
    ASSERT_TRUE(runUntil([this] { return play->bonusTimeFlg; }));
    runFor(0.7);
    // Every remaining move pays its 50 although just one block can be turned into a special: 3 +
    // 150.
    EXPECT_EQ(play->score, 3 + 3 * 50);
    EXPECT_EQ(play->blocks.count([](const BlockSprite& block) { return block.hasAction(ActionTag::kBonusFire); }), 1);
    EXPECT_TRUE(awaitResult().cleared());
}

TEST_F(EndingTest, BonusTimeMakesEverySpecialBeforeTheLastOneMadeGoesOffFirst) {
    // Three blocks that no blast of the others reaches, and which nothing moves: rows 1 and 3 are holes.
    start({.grid = "0d 0 1 0 # 2 # 3 2", .moves = 4});
    swap({0, 3}, {0, 2});
    ASSERT_TRUE(runUntil([this] { return play->clearFlg; }));
    const Cell kept[] = {{0, 8}, {2, 0}, {4, 5}};
    // Only the three kept blocks stay free to be chosen, which gives one block to each of the
    // three moves.
    for (BlockSprite* block : play->blocks) block->setdontMactingFlg(std::ranges::count(kept, block->cell()) == 0);
    // Holding references keeps the sprites alive after they leave the board, as the loop goes on
    // asking for their actions.
    std::vector<Ref<BlockSprite>> specials;
    for (Cell cell : kept) specials.emplace_back(play->blocks[cell]);

    ASSERT_TRUE(runUntil([this] { return play->bonusTimeFlg; }));
    // Times are measured from 0.2 s after bonus time begins, when the first special is expected.
    const float firstRun = now() + 0.2f;
    std::vector<std::pair<float, float>> madeAndFired(std::size(kept), {-1, -1});
    while (now() < firstRun + 2 && std::ranges::count(madeAndFired, -1, &std::pair<float, float>::second) != 0) {
        step();
        for (std::size_t i = 0; i < specials.size(); ++i) {
            auto& [made, fired] = madeAndFired[i];
            const bool pending = specials[i]->hasAction(ActionTag::kBonusFire);
            // The first frame with the action waiting is when the special was made, and the first
            // later frame without it is when it went off. -1 stands for not seen yet.
            if (pending && made < 0) made = now() - firstRun;
            if (!pending && made >= 0 && fired < 0) fired = now() - firstRun;
        }
    }
    // Which block is chosen first is not fixed, so the pairs are ordered by the time they were
    // made.
    std::ranges::sort(madeAndFired);
    // Specials are made 0.2 s apart and go off 0.3 s apart in reverse: the last, made at 0.4,
    // fires at 1.0, and the first, made at 0, fires at 1.6.
    const std::pair<float, float> expected[] = {{0, 1.6}, {0.2, 1.3}, {0.4, 1.0}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(madeAndFired[i].first, expected[i].first, 0.05) << i;
        EXPECT_NEAR(madeAndFired[i].second, expected[i].second, 0.05) << i;
    }
    EXPECT_TRUE(awaitResult().cleared());
}

TEST_F(EndingTest, AContinueIsPaidOnceAndGivesFiveMoves) {
    lose("1d 2d");
    EXPECT_TRUE(findLabel("아쉽네요!  2개 남았는데.."));
    screenshot("play-fail");
    const Vec2 offer = findLabel("이어하기")->toWorld({});
    tap(offer + Vec2{5, 5});
    // A second tap on the popup right after the first must not take a further step.
    tap(offer + Vec2{-30, 5});
    runFor(0.7);
    screenshot("play-fail-question");

    failRequests(kRetryPath, 3);  // so that the answer takes a while
    tapText("네");
    // The payment is already on its way, so neither the refusal nor the tap that follows may
    // change how it ends.
    tapText("아니오");
    runFor(0.1);
    tap(screenCenter() + Vec2{40, -80});
    runFor(1);
    // The continue costs 5 of the 30 crystals. Both totals are checked, to show that the repeated
    // sends were charged once.
    EXPECT_EQ(server.player().crystals, 25);
    EXPECT_EQ(app().crystalCount, 25);
    EXPECT_FALSE(play->leaving);
    EXPECT_EQ(labelText(BoardTag::kMovesLabel), "5");
    passTurn();
}

TEST_F(EndingTest, AContinueAfterATimeBombRewindsTheBombsAndKeepsTheMoves) {
    start({.grid = "=134 # =134 # =137 # 1d", .moves = 20});
    // These two turns run down the two bombs that count from 2, while the third still has time
    // left.
    passTurn();
    spareMove();
    awaitFailPopup();
    EXPECT_TRUE(findLabel("폭탄을 제거하지 못해서 미션 실패!") && findLabel("※ 폭탄 초기화"));
    EXPECT_EQ(timesPlayed("block_bump_2"), 1);
    payToContinue();
    // The three counts are joined as text: 2, 2 and 5 are the starting values again.
    EXPECT_EQ(countOn({0, 0}) + countOn({0, 2}) + countOn({0, 4}), "225");
    // 20 moves less the two played. After a bomb the continue adds none.
    EXPECT_EQ(play->movesLeft, 18);
    EXPECT_FALSE(play->bombOverFlg);
}

TEST_F(EndingTest, AContinueAfterAHopelessShuffleLaysTheBlocksOutAgain) {
    open(BoardPlan{.grid = "0d 1 2 3 4"}.document());
    awaitFailPopup();
    EXPECT_TRUE(findLabel("더 이상 매칭할 블록들이 없어요!"));
    payToContinue();
    awaitRest();
    EXPECT_EQ(play->reshuffleCount, 0);
    EXPECT_EQ(play->movesLeft, 5);
}

TEST_F(EndingTest, AnUnreadableAnswerLetsThePlayerTryAgainAndARefusalIsFatal) {
    lose();
    server.injectFault(kRetryPath, {Fault::Kind::Garbage});
    payToContinue();
    EXPECT_FALSE(play->child(PlayTag::kContinueSpinner));
    // The popup is still open at its question, so the next tap can pay again without going through
    // the offer.
    EXPECT_TRUE(play->failPopupFlg);

    // The code is the string "0", not the number, and is taken as a refusal.
    replyWith(kRetryPath, R"({"resultCode":"0"})");
    tapText("네");
    settle();
    EXPECT_EQ(fatalPopupTitle(), "네트워크 오류");
}

TEST_F(EndingTest, AnAnswerWithoutTotalsContinuesAndKeepsTheCrystals) {
    lose();
    // Neither null nor a word is a number, so there is no total to take over and the app keeps its
    // 30.
    replyWith(kRetryPath, R"({"resultCode":0,"userData":[{"cash":null},{"cash":"none"}]})");
    payToContinue();
    EXPECT_FALSE(play->failPopupFlg);
    EXPECT_EQ(app().crystalCount, 30);
}

TEST_F(EndingTest, AClearUnderTheFailPopupWinsOverALateContinue) {
    start({.grid = "0 K<", .moves = 1, .objects = {{7, 2}}});
    spareMove();
    awaitFailPopup();
    reachSecondStep();

    // The second key sets off, and lands while the request is on its way.
    play->tiles[{0, 0}]->setm_keyType(KeyRole::Exit);
    play->blocks[{0, 0}]->setImgIndex(BlockCode::kKey);
    // The board handles the key only while the popup flag is down. Lowering it for a single step
    // starts the key's flight, and raising it again restores the state the player sees.
    play->failPopupFlg = false;
    step();
    play->failPopupFlg = true;
    // Stops a few frames before the key lands, so that the request below is sent first and the
    // landing falls in the wait for its answer.
    runFor(0.8 - 3 * kFrameSeconds);
    failRequests(kRetryPath, 3);
    tapText("네");
    ASSERT_EQ(server.player().crystals, 30);

    runFor(0.5);
    EXPECT_FALSE(play->child(PlayTag::kFailPopup) || play->child(PlayTag::kContinueSpinner));
    // The crystals were spent all the same, but the clear came first: no moves are added and the
    // stage counts as won.
    EXPECT_EQ(app().crystalCount, 25);
    EXPECT_EQ(play->movesLeft, 0);
    EXPECT_TRUE(awaitResult().cleared());
}

TEST_F(EndingTest, AClearThatLandsUnderThePauseIsKeptAndPlaysOn) {
    // The pause opens while the last key flies; "네" comes once it has landed, or just before (and takes 0.3 s).
    for (const bool answerFirst : {false, true}) {
        sounds.clear();
        start({.grid = "K\n 0< 0 1 0", .moves = 3, .objects = {{7, 1}}});
        swap({0, 3}, {0, 2});
        // The key has left the board here but has not landed, so the stage is not yet cleared when
        // the pause opens.
        ASSERT_TRUE(
            runUntil([this] { return !play->blocks.any([](const BlockState& block) { return block.isKey(); }); }));
        if (answerFirst) {
            post(notification::kPausePlayLayerCall);
        } else {
            tapPicture("setup_btn.png");
        }
        runFor(0.25);
        tapText("그만하기");
        if (answerFirst) {
            runFor(0.35);
            tapText("네");
            // Proves that the answer really came before the landing. Without it a change in timing
            // would turn this round into a copy of the other.
            ASSERT_FALSE(play->clearFlg);
        }
        ASSERT_TRUE(runUntil([this] { return play->clearFlg; }));
        runFor(0.5);
        EXPECT_FALSE(play->pauseFlg || find<PauseLayer>()) << answerFirst;
        // In the round without an early answer the question may still be on screen, and answering
        // it now must not undo the clear.
        if (Label* yes = findLabel("네")) tap(yes);
        EXPECT_TRUE(awaitResult().cleared()) << answerFirst;
        EXPECT_EQ(timesPlayed("good_job"), 1) << "bonus time ran";
    }
}

TEST_F(EndingTest, TooFewCrystalsLeadToTheShopAndBack) {
    lose();
    // One short of the price of 5, so the offer leads to the shop and not to the question.
    app().crystalCount = 4;
    tapText("이어하기");
    runFor(1);
    ASSERT_TRUE(play->child<ChargeCrystalLayer>(kCrystalShopTag));
    tap(at({0, 0}) - Vec2{15, 0});
    EXPECT_EQ(timesPlayed("no_match_block"), 0) << "the board is deaf under the shop";
    pressBack();
    runFor(1.5);
    EXPECT_FALSE(play->child(kCrystalShopTag));

    // Exactly the price is enough to get to the question.
    app().crystalCount = 5;
    reachSecondStep();
    tapText("아니오");
    EXPECT_FALSE(awaitResult().cleared());
    EXPECT_EQ(server.requestCount(kRetryPath), 0);
}

TEST_F(EndingTest, WithoutItsStoreTheRecordWaitsInMemoryAndPlayIsLeftASecondLater) {
    lose();
    // With the file gone the record cannot be kept on disk, and the checks at 0.9 s and 1.1 s pin
    // the departure to about a second after the tap.
    std::filesystem::remove(files().writablePath("_sdata.dat"));
    tapText("그만하기");
    runFor(0.9);
    EXPECT_NE(director().runningScene()->tag(), kWorldStandInTag);
    runFor(0.2);
    EXPECT_EQ(director().runningScene()->tag(), kWorldStandInTag);
    EXPECT_EQ(app().nextStage, kStage + 1);
    EXPECT_EQ(app().pendingResults.next().value_or(PlayResultRecord{}).stageNum, kStage);
}

}  // namespace
}  // namespace veloria
