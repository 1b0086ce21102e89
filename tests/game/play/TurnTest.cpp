/*
 * Checks what happens between a move and the next one: the stage's steps, their order, and what
 * holds them back. The figures on the board, written as =number in a plan, act when their count
 * comes round, so most tests pass one or two turns on spare moves and compare the grid before and
 * after. turnCount rises at the end of a turn and marks the moment when the steps have begun but
 * their effects may still be under way. Where that moment matters, tests use spareMove() and wait
 * for the count themselves instead of calling passTurn().
 */
#include <climits>

#include "game/play/Banners.h"
#include "game/play/PlayFixture.h"

namespace veloria {
namespace {

using testing::ElementsAre;
using TurnTest = PlayTest;

TEST_F(TurnTest, TheStageTakesItsStepsOnceAndInOrder) {
    start({.grid = "0 1 2 3 0 1 2 3 0\n"
                   "=118 2 =128 0 =139 2 =144 0 =115\n"
                   "0D 1 2 3 =133 1 2 3 =133",
           .objects = {{3, 9}, {4, 9}, {5, 1}, {6, 1}}});
    spareMove();
    // Lifts the removed blocks to the level that earns praise, so that "good_job" is heard as the
    // last step.
    play->turnRemoveCount += kPraiseworthyBlocks;
    ASSERT_TRUE(runUntil([this] {
        // Sounds are thrown away on every check until the turn ends. What remains are the sounds
        // of the steps alone, without those of the swap and the match.
        if (play->turnCount == 0) sounds.clear();
        return play->turnCount == 1;
    }));
    EXPECT_THAT(sounds, ElementsAre("block_add_stone", "block_add_ice", "block_add_dark", "ghost",
                                    "five_match_connect_line", "five_match_connect_line", "ghost", "ghost",
                                    "block_add_stone", "block_bump_2", "good_job"));
    runFor(5);
    // Five idle seconds must not start the steps again.
    EXPECT_EQ(play->turnCount, 1);
}

TEST_F(TurnTest, TheLastMoveAndARefusedSwapTakeNoSteps) {
    start({.grid = "=134 # 1d 2 3", .moves = 1});
    // Makes no line of three, so the blocks go back and the only move is still there.
    swap({0, 2}, {0, 3});
    awaitRest();
    EXPECT_EQ(labelText(BoardTag::kMovesLabel), "1");
    spareMove();
    awaitFailPopup();
    // A turn's steps would have changed the figure's count; after the last move it stays as it
    // was.
    EXPECT_EQ(countOn({0, 0}), "2");
}

TEST_F(TurnTest, AStageWithoutMovesEndsAfterOne) {
    for (const int moves : {0, INT_MIN}) {
        start({.grid = "1d", .moves = 0});
        // Set on the layer itself, to reach values below zero too. One less than INT_MIN would
        // overflow, yet the label has to show 0.
        play->movesLeft = moves;
        spareMove();
        awaitFailPopup();
        EXPECT_EQ(labelText(BoardTag::kMovesLabel), "0");
    }
}

TEST_F(TurnTest, TheStepsWaitForThePause) {
    start({.grid = "=136 # 1d"});
    spareMove();
    // Long enough for the move to begin and short enough that the pause comes before the steps, so
    // the count stays at 4 until play goes on.
    runFor(0.2);
    post(notification::kPausePlayLayerCall);
    runFor(5);
    EXPECT_EQ(countOn({0, 0}), "4");
    tapText("계속하기");
    runFor(1.5);
    EXPECT_EQ(countOn({0, 0}), "3");
}

TEST_F(TurnTest, AnObjectOnItsWayHoldsTheTurnAndKeepsTheBoardBusy) {
    start({.grid = "0 # 1d"});
    spareMove();
    // Marks the block as an object on its way, without a real one flying. While the mark stands,
    // the turn may not end.
    play->blocks[{0, 0}]->setMissionFinshFlg(true);
    post(notification::kPausePlayLayerCall);  // which holds the match search, that would mark the board busy too
    runFor(1);
    bool busy = false;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        // Collected over 30 frames, because the flag need not be up in each of them.
        busy = busy || play->boardBusyFlg;
    }
    EXPECT_TRUE(busy);
    EXPECT_EQ(play->turnCount, 0);
}

TEST_F(TurnTest, PraiseGrowsWithTheBlocksRemoved) {
    start({.grid = "1d"});
    // The values sit on both sides of the borders: 19 gets nothing, 20 is the first to get praise,
    // and 39 is the last before the top picture.
    const std::pair<int, std::string> cases[] = {{19, ""}, {20, "good.png"}, {39, "cool.png"}, {40, "excellent.png"}};
    for (const auto& [blocks, expected] : cases) {
        showPraise(*play, blocks);
        runFor(1.3);
        for (const char* name : {"good.png", "cool.png", "excellent.png"}) {
            EXPECT_EQ(findSprite(name) != nullptr, name == expected) << blocks;
        }
        // Lets the picture go before the next case, which would otherwise find the old one.
        runFor(1);
    }
}

TEST_F(TurnTest, ACatHoldsTheRefillUntilItsCountRunsOut) {
    start({.grid = "0^ 0^ 1^ 0 # =145 1d"});
    play->objectProbability = {};
    // Only these three entries have any weight, so a refill can draw nothing else.
    play->objectProbability[20] = play->objectProbability[21] = play->objectProbability[22] = 50;
    playTurn({0, 3}, {0, 2});
    expectGrid("_ _ _ 1 # =6 1");
    EXPECT_EQ(countOn({0, 5}), "1");
    passTurn();
    // The gaps stayed open for the whole first turn. Now the cat's count has run out, the spawn
    // cells fill them and the count starts again at 2.
    runFor(0.2);
    EXPECT_TRUE((play->blocks[{0, 0}]));
    EXPECT_EQ(countOn({0, 5}), "2");
}

TEST_F(TurnTest, MonstersTurnTheirRingPastWhatIsFixed) {
    // The left ring turns clockwise and the right one the other way. On the left, the 2 at the top
    // right jumps over S2 to the bottom right. On the right, the 2 at the bottom left jumps over
    // 1i1 to the bottom right, while the key travels like a colour.
    start({.grid = "0 1 2 # 0 1 2\n"
                   "3 =119 S2 # 3 =124 K\n"
                   "2b 1 0d # 2 1i1 0"});
    const std::string before = grid();
    passTurn();
    EXPECT_EQ(grid(), before);
    passTurn();
    expectGrid(
        "3 0 1 # 1 2 K\n"
        "2b =6 S2 # 0 =6 0\n"
        "1 0 2 # 3 1i1 2");
    EXPECT_EQ(countOn({1, 1}), "2");
}

TEST_F(TurnTest, AMonsterInACornerTurnsTheThreeBlocksBesideIt) {
    start({.grid = "1 2 3 1 # 2 2 # 3\n =118 0 1d 2 # 1 3 # 3"});
    passTurn();
    // Only three neighbours exist, and they form the ring: the 1 above goes to the diagonal, the 2
    // there goes down beside the monster, and the 0 beside it goes up.
    expectGrid("0 1 3 1 # 2 2 # 3\n =6 2 1 2 # 1 3 # 3");
}

TEST_F(TurnTest, ABossWithoutItsBadgeActsAllTheSame) {
    start({.grid = "0 1 2\n 3 =119 =140\n 2 1 0d"});
    const Ref<BlockSprite> monster = play->blocks[{1, 1}];
    const Ref<BlockSprite> pharaoh = play->blocks[{1, 2}];
    for (BlockSprite* boss : {monster.get(), pharaoh.get()}) {
        // Without label and badge, the bosses must count from their own numbers and not from the
        // text on show.
        for (int tag : {BlockTag::kCountLabel, BlockTag::kCountBadge}) boss->removeChild(tag);
    }
    const auto cursed = [this] {
        return play->blocks.count([](const BlockState& block) { return block.getPharaohChangeBlockFlg(); });
    };
    const std::string before = grid();
    passTurn();
    EXPECT_EQ(grid(), before);
    EXPECT_EQ(std::pair(monster->getMonsterNowCount(), pharaoh->getPharaohNowCount()), std::pair(1, 1));

    spareMove();
    ASSERT_TRUE(runUntil([this] { return play->turnCount == 2; }));
    // Checked as soon as the turn is counted, because a cursed block would read as =6 once the
    // curse lands. The monster's ring has turned and passed over the pharaoh.
    expectGrid("3 0 1\n 2 =6 =6\n 1 0 2");
    awaitRest();
    EXPECT_GT(cursed(), 0);
    EXPECT_EQ(std::pair(monster->getMonsterNowCount(), pharaoh->getPharaohNowCount()), std::pair(2, 2));
}

TEST_F(TurnTest, ThePharaohCursesPlainBlocksForAWhile) {
    start({.grid = "=140 0b * K S1 1i1 2d 3 2"});
    const auto cursed = [this] {
        return play->blocks.count([](const BlockState& block) { return block.getPharaohChangeBlockFlg(); });
    };
    // Keeps the curse off the spare rows, so that just the 2, 3 and 2 at the end of row 0 can be
    // picked. Blocks that already carry the flag keep it.
    for (BlockSprite* block : play->blocks) block->setdontShuffleFlg(block->getdontShuffleFlg() || block->getRow() > 0);
    passTurn();
    passTurn();
    expectGrid("=6 0b * K S1 1i1 =6 =6 =6");

    passTurn();
    EXPECT_LT(cursed(), 3);
    for (const auto& [col, colour] : {std::pair{6, 2}, {7, 3}, {8, 2}}) {
        const BlockSprite* block = play->blocks[{0, col}];
        // White marks a block that is free again and must have its old colour back; one still
        // cursed must still be the filler.
        EXPECT_EQ(block->getImgIndex(), block->color() == kWhite ? colour : BlockCode::kFiller);
    }
}

TEST_F(TurnTest, NoHammerGetsInBetweenTheEndOfATurnAndACurse) {
    start({.grid = "=139 0 1 2 3 0 1d"});
    spareMove();
    ASSERT_TRUE(runUntil([this] { return play->turnCount == 1; }));
    // The turn has been counted but the curse is yet to land, so touches have to stay off in this
    // gap.
    EXPECT_FALSE(play->touchEnableFlg) << "a block cursed in the middle of a shuffle would stay there";
    awaitRest();
    tapItem(kShuffleItem);
    EXPECT_TRUE(play->itemModeFlg);
}

TEST_F(TurnTest, TheNightKingLeavesPlainColoursWhateverTheStageSpawns) {
    start({.grid = "=128 0b # 1| # 2f # * 2-i1\n #\n 1d"});
    play->objectProbability = {};
    play->objectProbability[1] = play->objectProbability[20] = 90;
    play->objectProbability[11] = 5;
    for (BlockSprite* block : play->blocks) block->setdontShuffleFlg(true);
    passTurn();
    // The four special blocks become plain 3s in spite of the weights set above, which favour
    // other entries. The iced 2- and the plain 1 stay as they are.
    expectGrid("=6 3 # 3 # 3 # 3 2-i1\n #\n 1");
    EXPECT_FALSE((play->blocks[{2, 7}]->child(BlockTag::kColourBombOverlay)));
}

TEST_F(TurnTest, MiniMonstersStepAndLeaveTheirMarks) {
    start({.grid = "=115 =138 # =116 0 # =138 =117 1\n #\n =116 0b # =117 K # S1", .objects = {{9, 1}}});
    passTurn();
    // =115 changes places with its neighbour. =116 steps onto the 0 and leaves a stone, and =117
    // steps onto the 1 and leaves it iced. In the bottom row 0b and K cannot be stepped on, so
    // nothing moves there. The new stone raises the mission from 1 to 2.
    expectGrid("=138 =115 # S1 =116 # =138 1i1 =117\n #\n =116 0b # =117 K # S1");
    EXPECT_EQ(labelText(BoardTag::kMissionLabel), "x 2");
}

}  // namespace
}  // namespace veloria
