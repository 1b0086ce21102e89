/*
 * Checks which groups of equal blocks are claimed, what they score and what special they leave.
 * The table of shapes goes through OutcomeTest: one swap, then the grid and score once the board
 * is still, with the refill held back so that cleared cells stay visible. Later tests look at the
 * labels, sounds and counters of a match, or call a single claiming pass on a board that has just
 * been opened, before play can change it. In a flat four, three blocks go and the fourth becomes a
 * line, for 8 points.
 */
#include "game/board/BoardFixture.h"
#include "game/board/MatchPasses.h"

namespace veloria {
namespace {

using Labels = std::vector<std::pair<int, int>>;

// clang-format off
const Outcome kShapes[] = {
    {"Three",
     ".   .   0\n"
     "0   0   .\n",
     {1, 2}, {0, 2},
     "_   _   _\n"
     ".   .   .\n", 3},
    {"ThreeOfThePartner",
     ".   .   0\n"
     "0   0   .\n",
     {0, 2}, {1, 2},
     "_   _   _\n"
     ".   .   .\n", 3},
    {"TwoThreesAtOnce",
     "1   1   0\n"
     "0   0   1\n",
     {1, 2}, {0, 2},
     "_   _   _\n"
     "_   _   _\n", 6},
    {"DecayedAndNoBonusBlocksMatchTheirColour",
     ".   .   2\n"
     "=12 =22 .\n",
     {1, 2}, {0, 2},
     "_   _   _\n"
     ".   .   .\n", 3},
    {"FlatFourLeavesAColumnLine",
     ".   .   2   .\n"
     "2   2   .   2\n",
     {1, 2}, {0, 2},
     "_   _   .   _\n"
     ".   .   2|  .\n", 8},
    {"UprightFourLeavesARowLine",
     "2   .\n"
     ".   2\n"
     "2   .\n"
     "2   .\n",
     {2, 1}, {2, 0},
     "_   .\n"
     "_   .\n"
     "_   .\n"
     "2-  .\n", 8},
    {"SquareLeavesAFlyer",
     "3   .   3\n"
     "3   3   .\n",
     {1, 2}, {1, 1},
     "_   _   .\n"
     "_   3f  .\n", 8},
    {"CornerLeavesABomb",
     ".   4   .   .\n"
     ".   4   .   .\n"
     "4   .   4   4\n",
     {0, 0}, {0, 1},
     ".   _   _   _\n"
     ".   _   .   .\n"
     ".   4b  .   .\n", 9},
    {"FiveLeavesAColourBomb",
     ".   .   1   .   .\n"
     "1   1   .   1   1\n",
     {1, 2}, {0, 2},
     "_   _   .   _   _\n"
     ".   .   *   .   .\n", 15},
    {"FiveWithAnArmLeavesOneColourBomb",
     ".   .   1   .   .\n"
     ".   .   1   .   .\n"
     "1   1   .   1   1\n"
     ".   .   1   .   .\n",
     {0, 2}, {1, 2},
     "_   _   _   _   _\n"
     ".   .   _   .   .\n"
     ".   .   *   .   .\n"
     ".   .   .   .   .\n", 17},
    {"ObjectsLeaveNoSpecial",
     ".   .   =30 .\n"
     "=30 =30 .   =30\n",
     {1, 2}, {0, 2},
     "_   _   _   _\n"
     ".   .   .   .\n", 4},
    {"FallingBlocksCascade",
     ".   1   0   .\n"
     "0   0   1   1\n",
     {1, 2}, {0, 2},
     "_   _   _   _\n"
     ".   _   _   .\n", 6},
    {"IceLosesOneLayer",
     ".   .   0\n"
     "0i2 0i1 .\n",
     {1, 2}, {0, 2},
     ".   .   _\n"
     "0i1 0   .\n", 3},
    {"AStoneIsHitOncePerMatchAndATimeBombGoes",
     ".   .   0   .\n"
     "0   0   .   =138\n"
     "S3  S1  =34 .\n",
     {2, 2}, {1, 2},
     "_   _   _   _\n"
     ".   _   .   .\n"
     "S2  .   =34 .\n", 6},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Shapes, OutcomeTest, testing::ValuesIn(kShapes), outcomeName);

TEST_F(BoardTest, AGroupShowsItsPointsAndItsSpecialABonus) {
    start({". . 1 . .\n 1 1 . 1 1"});
    play({1, 2}, {0, 2});
    // Four removed blocks give 4 points and the new colour bomb gives 11, which is the 15 that
    // this shape scores. The type of the first label is the colour of the group.
    EXPECT_EQ(board->labels, (Labels{{4, 1}, {11, kBonusScoreType}}));
    // The fifth block turns into the bomb and so does not count as removed.
    EXPECT_EQ(board->turnRemoveCount, 4);
    // The colour bomb remembers the colour it was made from.
    EXPECT_EQ((board->blocks[{0, 2}]->getSP_5_block_index()), 1);
    EXPECT_EQ(timesPlayed("change_block1"), 1);
}

TEST_F(BoardTest, ACrossShowsOneLabelThoughItsArmsAreClaimedAgainAsThrees) {
    start({". 4 . .\n . 4 . .\n 4 . 4 4"});
    play({0, 0}, {0, 1});
    // The 4 and the 5 add up to the 9 points of a corner. A second claim of the arms must not add
    // a third label.
    EXPECT_EQ(board->labels, (Labels{{4, 4}, {5, kBonusScoreType}}));
}

TEST_F(BoardTest, TheArmOfAnIcedRunSlidesIntoTheJunction) {
    open(BoardPlan{". 4 .\n . 4 .\n 4i2 4i2 4i2"}.document());
    // The pass is called directly and without swapped blocks, so ice decides where the cross is
    // pulled. With the whole flat arm iced, the upright arm goes to the junction at {0, 1}.
    ASSERT_TRUE(claimCross(board->blocks, {}).any);
    EXPECT_EQ((board->blocks[{2, 1}]->pullCell()), (Cell{0, 1}));
}

TEST_F(BoardTest, AFiveMarksEveryClaimedBlockOfItsColourButTheIcedOnes) {
    open(BoardPlan{"1 # 2 # 1\n 1 1 1i1 1 1"}.document());
    // Stands for blocks that an earlier pass has already claimed: one of the five's colour and one
    // of another.
    for (Cell claimed : {Cell{1, 0}, Cell{1, 2}}) board->blocks[claimed]->setIgnoreCheck(true);
    ASSERT_TRUE(claimFive(board->blocks, {}).any);
    std::string marked;
    // The first five cells are the run and the last three lie above it. The iced middle stays
    // unmarked, the claimed 1 at {1, 0} is marked, and the claimed 2 and the unclaimed 1 are not.
    for (Cell cell : {Cell{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 2}, {1, 4}}) {
        marked += board->blocks[cell]->getfiveMatchBlockFlg() ? "5" : "-";
    }
    EXPECT_EQ(marked, "55-555--") << "the five but its ice, the claimed block of its colour, and no other";
}

TEST_F(BoardTest, ARunOfSixIsOneColourBomb) {
    open(BoardPlan{"1 1 1 1 1 1"}.document());
    runFor(1.2);
    EXPECT_TRUE((board->blocks[{0, 0}]->isColourBomb())) << grid();
    // All six belong to one group: five are removed and the sixth becomes the bomb. A sixth block
    // left over would show as 4 points here.
    EXPECT_EQ(board->labels, (Labels{{5, 1}, {11, kBonusScoreType}}));
}

TEST_F(BoardTest, ACrossIsPulledToASwappedBlockOfItsFlatArm) {
    // Kept because the board is opened twice, so that the marks of the first claim cannot affect
    // the second.
    const std::string document = BoardPlan{". . 4\n . . 4\n 4 4 4"}.document();
    open(document);
    ASSERT_TRUE(claimCross(board->blocks, {board->blocks[{0, 1}], nullptr}).any);
    EXPECT_EQ((board->blocks[{2, 2}]->pullCell()), (Cell{0, 1}));
    open(document);
    ASSERT_TRUE(claimCross(board->blocks, {}).any);
    EXPECT_EQ((board->blocks[{2, 2}]->pullCell()), (Cell{0, 0})) << "else the first member that is free of ice";
}

TEST_F(BoardTest, TheChainSoundRisesThroughACascade) {
    // The swap completes three 0s in the lower row. Both upper 1s then fall beside the 1 on the
    // right and make the second match, which plays the second sound.
    start({". 1 0 .\n 0 0 1 1"});
    play({1, 2}, {0, 2});
    EXPECT_THAT(sounds, testing::ElementsAre("swap_block", "match_chain_01", "match_chain_02"));
}

TEST_F(BoardTest, RunsOfTheStartingBoardWaitOneSecond) {
    open(BoardPlan{"0 0 0 0"}.document());
    // Nothing counts at 0.9 s, and the four has been claimed by 1.1 s.
    runFor(0.9);
    EXPECT_EQ(board->score, 0);
    runFor(0.2);
    EXPECT_EQ((board->blocks[{0, 0}]->specialKind()), SkillKind::ColumnLine) << "no swap: the first member is pulled";
}

TEST_F(BoardTest, AKeyOnItsExitFliesToTheCounter) {
    start({"K . .\n . 0 .\n 0< . 0"});
    // Clears the lower row, which brings the key down by one, to the cell above its exit, so it
    // must not count yet.
    play({1, 1}, {0, 1});
    EXPECT_EQ(board->keysCollected, 0);
    // With the last block beneath it gone, the key drops onto the exit and is collected.
    board->changeBlockIgnoreCallback(board->blocks[{0, 0}]);
    ASSERT_TRUE(runUntil([this] { return board->keysCollected == 1; }, 2));
    EXPECT_FALSE(board->blocks.any([](const BlockState& block) { return block.isKey(); }));
    EXPECT_EQ(timesPlayed("block_find_ring"), 1);
}

TEST_F(BoardTest, ASpecialMadeAfterTheStageIsWonSetsItselfOff) {
    open(BoardPlan{". . . .\n 0 0 0 0"}.document());
    // Puts the board into the state after a win, with no moves left and no refill.
    board->catTurnFlg = board->finishAniFlg = board->gameEndFlg = board->clearFlg = true;
    board->movesLeft = 0;
    runFor(3);
    // The four leaves a column line at {0, 0}, as the starting run does elsewhere. It fires
    // without a swap and empties the left column, while the other upper blocks have fallen by one.
    expectGrid("_ _ _ _\n _ . . .");
}

TEST_F(BoardTest, TheSquareQueryListsTwoSquaresWithTheirRepeats) {
    open(BoardPlan{"0 0\n 0 0\n 0 0"}.document());
    // The board has just six blocks, so the size counts entries, not blocks. The middle block
    // belongs to both squares and gets 11, while a corner block belongs to one and gets 6.
    EXPECT_EQ(get4Chain(board->blocks, board->blocks[{1, 0}]).size(), 11u);
    EXPECT_EQ(get4Chain(board->blocks, board->blocks[{0, 0}]).size(), 6u);
    EXPECT_TRUE(board->checkMatching());
    // Takes the top row out, which leaves columns of two instead of three.
    board->blocks[{2, 0}]->setIgnoreCheck(true);
    board->blocks[{2, 1}]->setIgnoreCheck(true);
    EXPECT_FALSE(board->checkMatching()) << "a square alone is no run";
}

}  // namespace
}  // namespace veloria
