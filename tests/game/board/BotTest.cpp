/*
 * Plays whole games on random boards and checks after each cascade that the board is sound. A turn
 * waits for rest, looks for faults, then either uses an item or lets the bot swap and fidget. The
 * seed fixes the plan, the board's random draws, the bot's choices and the test's own dice, so a
 * failing seed can be played again. A last check makes sure that enough moves were spent for the
 * game to mean something.
 */
#include "game/board/BoardFixture.h"

namespace veloria {
namespace {

constexpr int kGames = 28;
constexpr int kTurnsPerGame = 100;

/// A full board of chance: colours, specials, ice, stones, holes, keys, time bombs and darkness.
BoardPlan randomPlan(int seed) {
    constexpr const char* kPieces[] = {"0|", "1-", "2b", "3f", "0f", "1b", "*",  "?i1",  "?i3", "2bi1",
                                       "S1", "S3", "#",  "K",  "?d", "?d", "?<", "=138", "=31", "Ki1"};
    Random dice(seed);
    BoardPlan plan{.upsideDown = seed % 3 == 0, .more = R"("maxKeyCount":[{"1":99,"2":3}])"};
    for (Cell cell : kCellsByRow) {
        const bool isEdge = cell.row == 0 || cell.row == boardHeight - 1;
        // Cells of the top and bottom rows are all key entries with a drawn block. Elsewhere about
        // one cell in three takes a piece from the list and the rest are left to chance.
        plan.grid += isEdge ? "?>" : dice.between(0, 2) == 0 ? kPieces[dice.between(0, std::size(kPieces) - 1)] : "?";
        plan.grid += cell.col == boardWidth - 1 ? "\n" : " ";
    }
    plan.weights.erase(16);  // fewer colours make more specials
    if (seed % 2 == 0) plan.weights[13] = 20;
    plan.weights[17] = plan.weights[20] = 1;
    return plan;
}

class BotTest : public BoardTest, public testing::WithParamInterface<int> {
protected:
    /// Every fourth game runs on an uneven clock, with frames from 2 ms to a stall of 0.2 s in between.
    void beforeFrame() override {
        // Seeds 4, 8 and so on up to 28 get the uneven clock, seven games in all.
        if (GetParam() % 4 != 0) return;
        // One frame in 41 or so stalls; the others add between 0.002 and 0.01 s.
        director().step(dice.between(0, 40) == 0 ? 0.2f : 0.002f * dice.between(1, 5));
    }

    void useItem() {
        const int item = dice.between(0, kShuffleItem);
        // The cell may be empty or hold a filler, and then the item turn passes without effect.
        BlockSprite* target = board->blocks[kCellsByRow[dice.between(0, kCellCount - 1)]];
        if (item == kShuffleItem) {
            board->gatherForShuffle();
        } else if (target && !target->isFiller()) {
            board->hammer(item, target);
        }
    }

    /// Still for longer than the pause between two steps of a cascade.
    bool comesToRest() {
        float stillSince = now();
        return runUntil(
            [&] {
                // Each frame with movement starts the wait again, so short calm moments within a
                // cascade do not add up. Game over ends the wait at once.
                if (!support::isStill(*board)) stillSince = now();
                return board->gameOverFlg || now() - stillSince > 0.35;
            },
            300);
    }

    Random dice{static_cast<std::uint64_t>(GetParam())};
};

TEST_P(BotTest, EveryTurnLeavesASoundBoard) {
    const int seed = GetParam();
    // Comes before the board is built, since building it already draws blocks.
    seedRandom(seed);
    open(randomPlan(seed).document());
    support::SwapBot bot(*this, *board, seed);
    std::string before;
    for (int turn = 0; turn < kTurnsPerGame; ++turn) {
        // Holds references, and runs only when an assertion fails, so it reports the turn and the
        // grids as they are at that moment.
        const auto story = [&] { return fmt::format("seed {}, turn {}, from\n{}to\n{}", seed, turn, before, grid()); };
        ASSERT_TRUE(comesToRest()) << story();
        if (board->gameOverFlg) break;
        ASSERT_EQ(support::findFault(*board), "") << story();

        before = grid();
        // Turns 7, 15 and so on up to 95 use an item, which leaves 88 of the 100 for swaps.
        if (turn % 8 == 7) {
            useItem();
            continue;
        }
        const int moves = board->movesLeft;
        if (!bot.swapOnce()) {
            runFor(3);  // for the shuffle
            continue;
        }
        ASSERT_EQ(board->movesLeft, moves - 1) << story();
        // Waits from 0 to 1.1 s, so that the fidgeting meets the cascade at a different stage from
        // turn to turn.
        runFor(0.1 * (turn % 12));
        bot.fidget();
    }
    EXPECT_GT(BoardPlan().moves - board->movesLeft, kTurnsPerGame / 2) << "too few swaps to prove much\n" << grid();
}

// The end of Range is excluded, so the seeds run from 1 to 28.
INSTANTIATE_TEST_SUITE_P(Seeds, BotTest, testing::Range(1, kGames + 1));

}  // namespace
}  // namespace veloria
