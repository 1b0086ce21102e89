/*
 * Plays small hand-drawn boards through PlayTest and checks how a stage's missions are counted,
 * met and failed. One table of plans feeds two parameterised tests: the first meets the mission
 * with the last move, the second spends that move elsewhere and gets the fail pop-up. The single
 * tests after them look at what a hit takes off, at counts out of range, and at stones, ice and
 * darkness that come back between turns. Progress is mostly read from the mission label, which
 * turns from "x n" into "완료".
 */
#include <limits>

#include "game/play/PlayFixture.h"

namespace veloria {
namespace {

// The name becomes the suffix of the test's name, so it must be unique and hold only letters and
// digits. The two texts are looked up as parts of labels, so the start of a sentence is enough.
struct MissionCase {
    const char* name;
    BoardPlan plan;  ///< swapping columns 2 and 3 of the bottom row wins it
    const char* cheer;
    const char* regret;
};

// Each plan has exactly three things to do, which is why the first test can expect "x 3" from all
// of them. The darkness plans name no objects, so their three comes from the board itself.
const MissionCase kMissions[] = {
    {"Darkness", {.grid = "0d 0d 1d 0"}, "어둠을 모두", "어둠을 전부"},
    {"DirtyDarkness", {.grid = "0D 0D 1D 0"}, "어둠을 모두", "어둠을 전부"},
    {"Stones", {.grid = "S1 S1 S1\n 0 0 1 0", .objects = {{9, 3}}}, "바위를 모두", "바위를 전부"},
    {"Ice", {.grid = "0- 0 1 0 2i1 3i1 2i1", .objects = {{8, 3}}}, "얼음을 모두", "얼음을 전부"},
    {"GrowingStones",
     {.grid = "S1 S1 S1\n 0 0 1 0", .objects = {{9, 3}, {4, 5}, {5, 1}}},
     "바위를 모두",
     "바위를 전부"},
    {"GrowingIce", {.grid = "0- 0 1 0 2i1 3i1 2i1", .objects = {{8, 3}, {3, 5}, {6, 1}}}, "얼음을 모두", "얼음을 전부"},
    {"Beads", {.grid = "0- 0 1 0 2i1 3i1 2i1", .objects = {{10, 3}}}, "구슬을 모두", "구슬을 전부"},
    {"Keys", {.grid = "K K K\n 0< 0< 1< 0", .objects = {{7, 3}}}, "열쇠를 모두", "열쇠를 전부"},
    {"Souls",
     {.grid = "0< 0< 1< 0\n K K K", .upsideDown = true, .objects = {{7, 3}}},
     "영혼을 모두",
     "영혼을 구출하지"},
};

class MissionKindTest : public PlayTest, public testing::WithParamInterface<MissionCase> {};

TEST_P(MissionKindTest, MetOnTheLastMoveClearsTheStageWithoutBonusTime) {
    BoardPlan plan = GetParam().plan;
    plan.moves = 1;
    start(plan);
    EXPECT_EQ(labelText(BoardTag::kMissionLabel), "x 3");
    // Rows count upwards from the last line of the grid. The colours are normally that line, row
    // 0; in the upside-down plan they are the line above the keys, row 1.
    const int row = plan.upsideDown ? 1 : 0;
    swap({row, 3}, {row, 2});

    ASSERT_TRUE(runUntil([] { return findLabel(GetParam().cheer); })) << grid();
    EXPECT_EQ(labelText(BoardTag::kMissionLabel), "완료");
    EXPECT_TRUE(awaitResult().cleared());
    EXPECT_EQ(timesPlayed("wow"), 1);
    EXPECT_EQ(timesPlayed("good_job"), 0);
}

TEST_P(MissionKindTest, LeftOpenFailsTheStage) {
    BoardPlan plan = GetParam().plan;
    plan.moves = 1;
    start(plan);
    // The spare move uses up the only move without touching the plan's own row, so the mission is
    // still open when the moves run out.
    spareMove();
    awaitFailPopup();
    EXPECT_TRUE(findLabel(GetParam().regret));
    EXPECT_TRUE(findLabel("이동 횟수를 전부 사용했어요."));
    tapText("그만하기");
    EXPECT_FALSE(awaitResult().cleared());
}

INSTANTIATE_TEST_SUITE_P(Kind, MissionKindTest, testing::ValuesIn(kMissions),
                         [](const auto& info) { return info.param.name; });

using MissionTest = PlayTest;

TEST_F(MissionTest, AHitTakesOneLayerOrPointAndOnlyTheLastOneCounts) {
    // The match in columns 0 to 2 contains 0-, so the whole row takes one hit. S3 drops to S2 and
    // 2bi2 to 2bi1, while S2i1 loses its ice but no stone point. Only S1 is broken, so the count
    // goes from 3 to 2.
    start({.grid = "0- 0 1 0 S3 S1 2bi2 3i1 S2i1", .objects = {{9, 3}}});
    playTurn({0, 3}, {0, 2});
    expectGrid("_ _ _ _ S2 _ 2bi1 3 S2");
    EXPECT_EQ(labelText(BoardTag::kMissionLabel), "x 2");
}

TEST_F(MissionTest, ACountFromTheDocumentAtTheFarEndOfIntIsHeldThere) {
    // In the first turn a stone and an ice block break, a bead is freed or a key reaches its exit.
    const struct {
        int key;
        const char* grid;
    } kCases[] = {{8, "0- 0 1 0 S1 3i1"}, {9, "0- 0 1 0 S1 3i1"}, {10, "0- 0 1 0 =114i1"}, {7, "K K K\n 0< 0< 1< 0"}};
    for (const auto& [key, grid] : kCases) {
        // Taking one off the smallest int would overflow, so the count has to stay put. Five moves
        // leave some over, so the stage ends through its mission and not for want of moves.
        start({.grid = grid, .moves = 5, .objects = {{key, std::numeric_limits<int>::min()}}});
        swap({0, 3}, {0, 2});
        EXPECT_TRUE(runUntil([this] { return play->clearFlg; })) << "a count below 0 is met, by mission " << key;
    }
}

TEST_F(MissionTest, AThawedKeyIsStillOneKey) {
    start({.grid = "0- 0 1 0 Ki1", .objects = {{7, 1}}});
    playTurn({0, 3}, {0, 2});
    expectGrid("_ _ _ _ K");
    EXPECT_EQ(play->keysOnBoard, 1);
}

TEST_F(MissionTest, MoreKeysThanAskedForCompleteItOnce) {
    start({.grid = "K K K\n 0< 0< 1< 0", .objects = {{7, 1}}});
    swap({0, 3}, {0, 2});
    // Waits a fixed time instead of stopping at the first key, so that all three keys reach their
    // exits and a second check mark would have time to appear.
    runFor(3);
    EXPECT_EQ(play->keysCollected, 3);
    EXPECT_EQ(labelText(BoardTag::kMissionLabel), "완료");
    EXPECT_EQ(std::ranges::count(findAll<Sprite>(), "check_yellow.png", &Sprite::pictureName), 1);
}

TEST_F(MissionTest, StonesAndIceComeBackByTheirPeriodsUpToTheirCaps) {
    start({.grid = "S5 0 1 2 3 0 1 2 3", .objects = {{9, 1}, {4, 2}, {5, 1}, {3, 9}, {6, 2}}});
    const auto iced = [this] { return play->blocks.count([](const BlockState& block) { return block.geticeFlg(); }); };
    for (tileSprite* tile : play->tiles) {
        // With the rows above the plan darkened, new stones and ice have to land in row 0.
        if (tile->getRow() > 0) tile->setImgIndex(TileKind::DirtyDarkness);  // keeps obstacles off the spare moves
        tile->setm_darkDeleteIngFlg(tile->getRow() > 0);
    }
    passTurn();
    EXPECT_EQ(labelText(BoardTag::kMissionLabel), "x 2");
    EXPECT_EQ(iced(), 0);
    passTurn();
    EXPECT_EQ(labelText(BoardTag::kMissionLabel), "x 2");
    // A stone joins S5 after the first turn, and at two stones no more come. Ice needs two turns
    // for its first block.
    EXPECT_EQ(iced(), 1);
}

TEST_F(MissionTest, DirtyDarknessSpreadsOnlyInATurnThatClearedNone) {
    start({.grid = "0D 0 1 0 # S1 2D 3 2i1"});
    playTurn({0, 3}, {0, 2});
    EXPECT_EQ(labelText(BoardTag::kMissionLabel), "x 1");
    passTurn();
    EXPECT_EQ(labelText(BoardTag::kMissionLabel), "x 2");
    // The first turn cleared 0D, so nothing spread and one was left. The second cleared none, so
    // 2D in column 6 reached column 7, whose neighbours are now S1 and ice.
    EXPECT_EQ((play->tiles[{0, 7}]->liveDarkness()), TileKind::DirtyDarkness);
    passTurn();
    EXPECT_EQ(labelText(BoardTag::kMissionLabel), "x 2") << "stones and ice stop it";
}

}  // namespace
}  // namespace veloria
