/*
 * Covers the search for a move, the hint that shows it, and what happens when there is none. The
 * first test calls findMove directly on boards that offer competing moves. The others let the
 * board run: it shows a hint after a while, shuffles when stuck, ends the stage when shuffling
 * cannot help, or lets the cat open the way for new blocks.
 */
#include "game/board/BoardFixture.h"
#include "game/board/HintSearch.h"

namespace veloria {
namespace {

// The iced 4 and the stone cannot take part in a shuffle, and the bomb 3b is expected to keep its
// cell as well.
constexpr const char* kNoMove = "0 1 2 3 4\n 2 3 4 0 1\n 4 0 1 2 3b\n 1 2 3 4i1 S1";

TEST_F(BoardTest, TheHintIsTheStrongestMove) {
    struct Case {
        const char* what;
        const char* grid;
        std::vector<Cell> shown;
    };
    // Cells are row and column from the bottom left, and the block to move comes first. In the
    // case of the four, the 1 at {1, 5} moves down between {0, 4} and {0, 6} and completes 1 1 1
    // 1.
    const Case cases[] = {
        {"a colour bomb before a five", ". . 1 . . * 2b\n 1 1 . 1 1 . .", {{1, 5}, {1, 6}}},
        {"two specials before a five", ". . 1 . . 0| 2b\n 1 1 . 1 1 . .", {{1, 6}, {1, 5}}},
        {"a special's three before a four", ". . 1 . . . 2b\n 1 1 . 1 2 2 .", {{1, 6}, {0, 5}, {0, 4}}},
        {"a four before a square", "3 . 3 . . 1 .\n 3 3 . 1 1 . 1", {{1, 5}, {0, 4}, {0, 3}, {0, 6}}},
        {"a square before a three", "0 . 0 0 3 . 3\n . . . . 3 3 .", {{1, 6}, {1, 4}, {0, 5}, {0, 4}}},
        {"a row before a column", "0 . .\n 0 . .\n . 0i1 0\n 0 . .", {{0, 0}, {1, 1}, {1, 2}}},
        {"ice extends a run", ". . 0\n 0i1 0i1 .", {{1, 2}, {0, 1}, {0, 0}}},
        {"ice does not move", ". . 0i1\n 0 0 .", {}},
    };
    for (const Case& test : cases) {
        open(BoardPlan{test.grid}.document());
        const std::string before = grid();
        std::vector<Cell> shown;
        if (const auto move = findMove(board->blocks)) {
            for (const BlockSprite* block : move->shown) shown.push_back(block->cell());
        }
        EXPECT_EQ(shown, test.shown) << test.what;
        // The search must leave the board as it found it.
        EXPECT_EQ(grid(), before) << test.what;
    }
}

TEST_F(BoardTest, TheHintComesAfterFiveSecondsThenEveryThreeAndLetsASwapThrough) {
    open(BoardPlan{". . 0\n 0 0 ."}.document());
    const float opened = now();
    BlockSprite* mover = board->blocks[{1, 2}];
    for (float due : {5, 8}) {
        ASSERT_TRUE(runUntil([mover] { return mover->getIidleAniIngFlg(); }));
        EXPECT_NEAR(now() - opened, due, 0.05);
        // Lets the animation end; otherwise the next wait would see the same hint and return at
        // once.
        runFor(0.55);
    }
    dragBlock({0, 2}, {1, 2});
    EXPECT_TRUE(board->runTurnIngFlg);
    settle();
}

TEST_F(BoardTest, ABoardWithoutAMoveIsShuffledAroundItsFixedBlocks) {
    open(BoardPlan{kNoMove}.document());
    ASSERT_TRUE(runUntil([this] { return board->shuffleIngFlg; }, 2.1));
    const float started = now();
    runFor(0.8);
    EXPECT_TRUE(findLabel("더 이상 매칭할 블록들이 없어요!"));
    // By now the blocks have gathered in the middle, before they are dealt out again.
    EXPECT_EQ((board->blocks[{0, 0}]->position()), screenCenter());
    screenshot("board_shuffle");

    ASSERT_TRUE(runUntil([this] { return !board->shuffleIngFlg; }));
    EXPECT_NEAR(now() - started, 2, 0.05);
    EXPECT_TRUE(findMove(board->blocks));
    EXPECT_THAT(grid(), testing::ContainsRegex("3b\n. . . 4i1 S1\n$"));
    for (const BlockSprite* block : board->blocks) {
        // Each block must be back on its cell and in its usual layer, not where the gathering left
        // it.
        EXPECT_EQ(block->position(), board->positionOfItem(block->cell()));
        EXPECT_EQ(block->zOrder(), BoardZ::kBlock);
    }
    EXPECT_EQ(timesPlayed("shuffle_block"), 2);
}

TEST_F(BoardTest, AHopelessBoardEndsTheStageButThreeBlocksAreLeftAlone) {
    // Four different colours can never make a three, so each reshuffle fails until the counter
    // reaches 101 and the stage ends.
    start({"0 1 2 3"});
    runFor(3);
    EXPECT_TRUE(board->gameOverFlg);
    EXPECT_EQ(board->reshuffleCount, 101);

    // With one block iced just three are free, too few to start a shuffle, so the board neither
    // shuffles nor ends.
    start({"0 1 2 3i1"});
    runFor(6);
    EXPECT_FALSE(board->shuffleIngFlg || board->gameOverFlg);
}

TEST_F(BoardTest, TheCatLetsBlocksInWhenNoMoveIsLeft) {
    open(BoardPlan{"_ _ =148\n 0 1 2"}.document());
    runFor(1.5);
    // The cat's block has turned into a 6 but the gaps are still there; they fill within the next
    // second.
    expectGrid("_ _ =6\n 0 1 2");
    runFor(1);
    EXPECT_THAT(grid(), testing::Not(testing::HasSubstr("_")));
}

}  // namespace
}  // namespace veloria
