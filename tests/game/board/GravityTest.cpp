/*
 * Checks where blocks come to rest, how long they take and what enters at the spawn cells. Most
 * tests open a small plan, make every new block a 5 and compare the grid after three seconds, so
 * that a 5 marks a refilled cell and other numbers show where the old blocks went. The top line of
 * a grid is the highest row, and row 0 is the bottom. The tests of timing and of keys drive the
 * board step by step instead.
 */
#include "game/board/BoardFixture.h"

namespace veloria {
namespace {

/// Weights that no stage document may give, for they leave one colour or none: set on the board once it is built.
SpawnWeights only(int slot) {
    SpawnWeights weights{};
    weights[slot] = 100;
    return weights;
}

/// Every new block is of colour 5.
const SpawnWeights kOnlyFives = only(15);

class GravityTest : public BoardTest {
protected:
    /// Lets gravity finish before any match is looked for.
    void expectToBecome(const BoardPlan& plan, const std::string& expected) {
        open(plan.document());
        // Set after opening, so the starting blocks are still drawn by the plan's weights and just
        // the refill is fixed.
        board->objectProbability = kOnlyFives;
        board->bonusTimeFlg = board->gameEndFlg = true;
        runFor(3);
        expectGrid(expected);
    }
};

TEST_F(GravityTest, BlocksFallAndTheSpawnCellsRefill) {
    // The left column drops by one and needs two new blocks; on the right the 2 drops by one and
    // three follow.
    expectToBecome({"_ _\n 0 _\n 1 2\n _ _"}, "5 5\n 5 5\n 0 5\n 1 2");
}

TEST_F(GravityTest, NothingPassesAHoleOrIceButBlocksSlideRoundThem) {
    // The corners lie under a hole and under ice, so the 3 slides left, the 1 slides right, and
    // two 5s refill the middle column.
    expectToBecome({"0 1 2\n # 3 4i1\n _ . _"}, "0 5 2\n # 5 4i1\n 3 . 1");
}

TEST_F(GravityTest, SlidesTakeTheLeftAndTheRightInTurn) {
    // The first gap is filled from its left by the 0 and the second from its right by the 2.
    // Without the change of side the 1 would have moved.
    expectToBecome({"0 # 1 # 2\n . _ . _ ."}, "5 # 1 # 5\n . 0 . 2 .");
}

TEST_F(GravityTest, AWalledInCellStaysEmpty) { expectToBecome({"0 1 2\n S1 # S1\n . _ ."}, "0 1 2\n S1 # S1\n . _ ."); }

TEST_F(GravityTest, ASpawnCellUnderAnObstacleFeedsItsOwnColumn) {
    // The stone shuts off the upper spawn cell, so both 5s must come from the lower one.
    expectToBecome({"0^\n S1\n _^\n _"}, "0\n S1\n 5\n 5");
}

TEST_F(GravityTest, UpsideDownBlocksRiseAndSlideButNeverLeaveTheTiles) {
    // The 1 sits below a hole, so it slides to the left column and from there up to the right
    // corner.
    expectToBecome({.grid = "_ _\n 0 #\n _ 1", .upsideDown = true}, "0 1\n 5 #\n 5 5");
}

TEST_F(GravityTest, FallsTakeTheirTime) {
    open(BoardPlan{"_\n _\n _\n _\n _\n 0\n 1\n _\n _"}.document());
    step();
    const float started = now();
    const auto landing = [&](Cell cell) {
        EXPECT_TRUE(runUntil([&] { return !board->blocks[cell]->getImovingFlg(); }));
        return now() - started;
    };
    // After one step the grid already holds this new block at its destination, though it is still
    // falling and does not yet count as created.
    EXPECT_FALSE((board->blocks[{2, 0}]->getIcreated()));
    EXPECT_NEAR(landing({0, 0}), 0.18, kFrameSeconds);
    EXPECT_NEAR(landing({2, 0}), 0.41, kFrameSeconds);
    EXPECT_TRUE((board->blocks[{8, 0}]->getIcreated())) << "the whole stack lands together";
}

TEST_F(GravityTest, APauseHoldsGravityForItsTicks) {
    start({"0\n 1"});
    BlockSprite* upper = board->blocks[{1, 0}];
    board->changeBlockIgnoreCallback(board->blocks[{0, 0}]);
    board->pauseFlg = true;
    board->gravityPause = 30;
    step();
    board->pauseFlg = false;
    const float started = now();
    ASSERT_TRUE(runUntil([upper] { return upper->getRow() == 0; }));
    // Thirty ticks take 0.3 s, so one tick is 0.01 s.
    EXPECT_NEAR(now() - started, 0.3, 2 * kFrameSeconds);
}

TEST_F(GravityTest, KeysEnterOnlyAtTheirCellsAndWithinTheirQuota) {
    BoardPlan plan{.grid = "_ _> ?>\n _ _ .", .more = R"("maxKeyCount":[{"1":2,"2":1}])"};
    plan.weights[20] = 100;
    open(plan.document());
    const int drawnAtTheStart = board->blocks[{1, 2}]->getImgIndex();
    EXPECT_TRUE(isColour(drawnAtTheStart)) << "no key while the board is built";
    board->objectProbability = only(19);
    step();
    // One key has dropped into the lower row. With one on the board no second may enter, and the
    // refused draws become colour 0.
    expectGrid(fmt::format("0 0 {}\n 0 K .", drawnAtTheStart));
    board->keysOnBoard = 0;
    // One collected of two allowed leaves room for another key; with two collected the quota is
    // spent.
    board->keysCollected = 1;
    EXPECT_EQ(board->mappingBlockIndex({1, 1}), BlockCode::kKey);
    board->keysCollected = 2;
    EXPECT_EQ(board->mappingBlockIndex({1, 1}), 0);
}

}  // namespace
}  // namespace veloria
