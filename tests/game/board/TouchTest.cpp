/*
 * Plays taps and drags on small boards and checks what gets selected, what swaps and when a touch
 * is turned away. A test lays out a grid, touches cells given as row and column, and lets frames
 * pass where the outcome needs time. The sounds played serve as evidence: the swap sound tells
 * that blocks moved, another that a touch was refused.
 */
#include "engine/scene/Input.h"
#include "game/board/BoardFixture.h"

namespace veloria {
namespace {

// The last line of the text is row 0. Moving the 0 at {1,2} down to {0,2} completes three in a row
// there, and the block at {0,3} is the iced one.
constexpr const char* kOneMove = ". . 0 .\n 0 0 . .i1";

TEST_F(BoardTest, ATapSelectsAndASecondTapOnANeighbourSwaps) {
    start({kOneMove});
    BlockSprite* block = board->blocks[{1, 2}];
    tap(at({1, 0}));
    // {1,2} is two cells from {1,0}, so this tap moves the selection instead of swapping. The next
    // one hits the selected block itself and leaves it selected.
    tap(at({1, 2}));
    tap(at({1, 2}));
    EXPECT_EQ(board->m_srcBlock, block);
    // A row has nine cells, so row 1, column 2 is 1 * 9 + 2 = 11.
    EXPECT_EQ(board->selectedIndex, 11);
    EXPECT_TRUE(block->child(BlockTag::kGlow));
    EXPECT_FALSE((board->blocks[{1, 0}]->child(BlockTag::kGlow)));
    EXPECT_EQ(board->child(BoardTag::kSelectionMarker)->position(), block->centre());

    tap(at({0, 2}));
    settle();
    EXPECT_EQ(board->score, 3);
    EXPECT_EQ(board->child(BoardTag::kSelectionMarker)->position(), kParkingPlace);
    // No pointer to a block may outlast the turn, since the match has taken the block off the
    // board.
    EXPECT_THAT((std::array{board->m_srcBlock, board->m_destBlock, board->itemTargetBlock}), testing::Each(nullptr));
}

TEST_F(BoardTest, ADragSwapsOnlyOnceItHasLeftTheBlock) {
    start({kOneMove});
    const Vec2 centre = board->blocks[{1, 2}]->centre();
    // The limit lies between 22 and 24 points from the centre. Downwards is towards row 0, where
    // the match waits.
    drag(centre, centre + Vec2{0, -22});
    EXPECT_FALSE(board->runTurnIngFlg);
    drag(centre, centre + Vec2{0, -24});
    EXPECT_TRUE(board->runTurnIngFlg);
}

// On a slow machine the window may hand over a whole stroke at once, or the lift without the motion before it.
TEST_F(BoardTest, ADragThatArrivesWithinOneFrameStillSwaps) {
    for (const bool withMotion : {true, false}) {
        start({kOneMove});
        input().touchDown(0, at({1, 2}));
        if (withMotion) input().touchMove(0, at({0, 2}));
        // Without the motion, the lift is the sole event that carries the new position, so the
        // swap has to be judged from it as well. All events are in before the single step.
        input().touchUp(0, at({0, 2}));
        step();
        EXPECT_TRUE(board->runTurnIngFlg) << withMotion;
        settle();
        EXPECT_EQ(board->score, 3) << withMotion;
    }
}

TEST_F(BoardTest, ASwapWithoutAMatchSwingsBackAndCostsNothing) {
    start({"0| 1 2\n 3 4 5"});
    play({1, 0}, {1, 1});
    expectGrid("0| 1 2\n 3 4 5");
    EXPECT_EQ(board->movesLeft, BoardPlan().moves);
    // One sound for the way out and one for the way back.
    EXPECT_EQ(timesPlayed("swap_block"), 2);
    EXPECT_EQ((board->blocks[{1, 0}]->zOrder()), BoardZ::kBlock);
}

TEST_F(BoardTest, AnIcedBlockCanBeSelectedButNotMoved) {
    start({kOneMove});
    dragBlock({0, 3}, {1, 3});
    EXPECT_EQ(board->m_srcBlock, (board->blocks[{0, 3}]));
    // {0,2} is next to the selected iced block. A tap there would normally swap, but as the iced
    // block cannot move, the selection passes on.
    tap(at({0, 2}));
    EXPECT_EQ(board->m_srcBlock, (board->blocks[{0, 2}]));
    EXPECT_EQ(timesPlayed("swap_block"), 0);
}

TEST_F(BoardTest, ASelectedBlockThatIsCursedLetsItsNeighboursBeSelected) {
    start({kOneMove});
    tap(at({1, 2}));
    // The block changes its kind while selected, so whether it can move has to be judged at the
    // second tap, not remembered from the first.
    board->m_srcBlock->setImgIndex(BlockCode::kFiller);
    tap(at({0, 2}));
    EXPECT_EQ(board->m_srcBlock, (board->blocks[{0, 2}]));
    EXPECT_EQ(timesPlayed("swap_block"), 0);
}

TEST_F(BoardTest, ATouchDuringATurnIsOnlyRefused) {
    start({kOneMove});
    dragBlock({1, 2}, {0, 2});
    tap(at({1, 0}));
    EXPECT_EQ(timesPlayed("no_match_block"), 1);
    EXPECT_EQ(board->m_srcBlock, nullptr);
}

TEST_F(BoardTest, ATouchDuringATurnSquashesOnlyTheBlockWithinReach) {
    start({"0 1 2\n 3 4 5"});
    dragBlock({1, 0}, {1, 1});
    // {0,2} takes no part in the swap of {1,0} and {1,1}, so its centre holds still while the turn
    // runs.
    const Vec2 centre = board->cellCentre(*board->blocks[{0, 2}]);
    tap(centre + Vec2{30, 0});
    EXPECT_EQ(timesPlayed("no_match_block"), 0) << "30 points is out of reach";
    tap(centre + Vec2{29, 0});
    EXPECT_EQ(timesPlayed("no_match_block"), 1);
    EXPECT_EQ(board->selectedIndex, -1);
}

TEST_F(BoardTest, ARefusedSwapEndsItsTurnBeforeItsSwing) {
    start({"0| 1 2\n 3 4 5"});
    BlockSprite* source = board->blocks[{1, 0}];
    const Vec2 home = source->position();
    drag(at({1, 0}), at({1, 1}), 1);
    ASSERT_TRUE(board->runTurnIngFlg);
    const float swapped = now() - kFrameSeconds;  // the finger lifts a frame after the swap
    ASSERT_TRUE(runUntil([this] { return !board->runTurnIngFlg; }, 1));
    // The turn ends about 0.36 seconds after the swap and the swing about 0.54, so for some 0.18
    // seconds the board is out of its turn while the block is still on its way home.
    EXPECT_NEAR(now() - swapped, 0.36, 0.02);
    EXPECT_EQ(timesPlayed("swap_block"), 2);
    EXPECT_NE(source->position(), home) << "the swing runs on";
    ASSERT_TRUE(runUntil([&] { return source->position() == home; }, 1));
    EXPECT_NEAR(now() - swapped, 0.54, 0.02);
}

TEST_F(BoardTest, ATapAwayFromTheNeighboursMovesOrDropsTheSelection) {
    start({"0 1 2\n 3 4 5"});
    tap(at({1, 0}));
    tap(at({1, 2}));
    EXPECT_EQ(board->m_srcBlock, (board->blocks[{1, 2}])) << "two cells away: selected, not swapped";
    tap(board->cellCentre(*board->m_srcBlock) + Vec2{13, 13});
    EXPECT_EQ(board->m_srcBlock, (board->blocks[{1, 2}])) << "on the block itself: selected again";
    // A touch that hits no block drops the selection, and the marker has to be parked with it.
    tap({5, 5});
    EXPECT_EQ(board->m_srcBlock, nullptr);
    EXPECT_EQ(board->selectedIndex, -1);
    EXPECT_EQ(board->child(BoardTag::kSelectionMarker)->position(), kParkingPlace);
    EXPECT_EQ(timesPlayed("swap_block"), 0);
}

TEST_F(BoardTest, EveryHoldOfTheStageClosesTheBoard) {
    // The same drag makes a swap on an open board, so silence here is the work of the hold. Each
    // flag gets a fresh board and must close it alone.
    for (bool BoardState::*hold : {&BoardState::finishAniFlg, &BoardState::bonusTimeFlg, &BoardState::pauseFlg,
                                   &BoardState::gameEndFlg, &BoardState::npcMsgFlg, &BoardState::itemBuyFlg,
                                   &BoardState::itemRequestFlg, &BoardState::shuffleIngFlg, &BoardState::gameOverFlg}) {
        start({kOneMove});
        board->*hold = true;
        dragBlock({1, 2}, {0, 2});
    }
    start({kOneMove});
    // The shop holds the board by being its child, without a flag.
    board->add(Node::create(), {.tag = BoardTag::kItemShop});
    dragBlock({1, 2}, {0, 2});
    EXPECT_EQ(timesPlayed("swap_block"), 0);
}

TEST_F(BoardTest, InItemModeATouchAimsAndAMissKeepsTheTarget) {
    start({"=115 0 S1"});
    board->itemModeFlg = true;
    tap(at({0, 1}));
    dragBlock({0, 2}, {0, 1});
    tap(at({0, 0}));
    board->selectedItem = kShuffleItem;
    tap(at({0, 1}));
    // The drag aims at {0,2}, where the finger went down, not at {0,1}, where it was lifted. {0,0}
    // never becomes a target.
    EXPECT_EQ(board->itemTargets, (std::vector<Cell>{{0, 1}, {0, 2}, {0, 2}}));
    EXPECT_EQ(timesPlayed("change_block0"), 2);
}

TEST_F(BoardTest, ASelectedBlockThatIsRemovedIsForgotten) {
    start({kOneMove});
    tap(at({1, 0}));
    // The block is removed from outside, without a touch or a swap, so the removal itself has to
    // clear the selection. Otherwise the next tap would work with a block that is gone.
    board->changeBlockIgnoreCallback(board->m_srcBlock);
    EXPECT_EQ(board->m_srcBlock, nullptr);
    EXPECT_EQ(board->itemTargetBlock, nullptr);
    EXPECT_EQ(board->selectedIndex, -1);
}

}  // namespace
}  // namespace veloria
