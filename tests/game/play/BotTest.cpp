/*
 * Lets a bot play whole stages to their result, first chosen real stages and then generated boards
 * crowded with pieces. The test parameter is the stage or the seed, and it feeds both the random
 * source and the bot so that a failing run can be repeated. At the end the saved record is held
 * against the play layer, and for real stages the wallet is compared with the server's.
 */
#include "game/play/PlayFixture.h"
#include "server/stages/Stages.h"
#include "support/game/StageBot.h"

namespace veloria {
namespace {

/// Every stage that brings something new, and some of the special ones.
std::vector<int> sample() {
    return {3, 7, 9, 13, 16, 21, 26, 31, 41, 51, 61, 71, 76, 91, 101, 121, 136, 171, 206, 221, 270, 1000, 1052};
}

class RealStagesTest : public PlayTest, public testing::WithParamInterface<int> {};

TEST_P(RealStagesTest, ARestlessPlayerGetsToTheResult) {
    const int stage = GetParam();
    // Must come before open, which may already draw random blocks for the board.
    seedRandom(stage);
    open(server::stageBase64(stage), stage);
    support::StageBot bot(*this, stage, {.hammers = 12, .continues = 2, .restless = true});
    ASSERT_TRUE(bot.playToEnd());

    const PlayResultRecord record = awaitResult();
    EXPECT_EQ(record.stageNum, stage);
    // A stage may be won or lost here. What counts is that the record agrees with the missions
    // left on the board.
    EXPECT_EQ(record.cleared(), play->missionCount == 0);
    EXPECT_EQ(record.resultScore, play->score);
    EXPECT_EQ(app().crystalCount, server.player().crystals);
    EXPECT_EQ(app().itemCounts, server.player().items);
    EXPECT_EQ(fatalPopupTitle(), "");
}

INSTANTIATE_TEST_SUITE_P(Stage, RealStagesTest, testing::ValuesIn(sample()), testing::PrintToStringParamName());

/// Every piece and every enemy at once, closer together than any real stage has them.
BoardPlan crowdedPlan(int seed) {
    constexpr const char* kPieces[] = {"0|",   "1-",   "2b",   "3f",   "*",    "?i2",  "2bi1", "S1",   "S3",
                                       "S2i1", "#",    "Ki1",  "?D",   "?<",   "=138", "=115", "=116", "=117",
                                       "=118", "=124", "=128", "=129", "=139", "=140", "=145"};
    // A random source of its own keeps the layout tied to the seed, however many numbers the game
    // draws.
    Random dice(seed);
    BoardPlan plan{.moves = 25,
                   .upsideDown = seed % 4 == 0,
                   .objects = {{3, 8}, {4, 8}, {5, 3}, {6, 2}, {7, 3}},
                   .more = std::string(kAllHammers) + R"(,"maxKeyCount":[{"1":9,"2":2}])"};
    for (Cell cell : kCellsByRow) {
        const bool isEdge = cell.row == 0 || cell.row == boardHeight - 1;
        // The first and last rows hold the same cell throughout. Elsewhere one cell in four on
        // average gets a random piece and the others stay "?".
        plan.grid += isEdge ? "?>" : dice.between(0, 3) == 0 ? kPieces[dice.between(0, std::size(kPieces) - 1)] : "?";
        plan.grid += cell.col == boardWidth - 1 ? "\n" : " ";
    }
    plan.weights.erase(16);
    plan.weights[17] = plan.weights[20] = 1;
    return plan;
}

// A suite of its own name, so the seeds below run only the crowded test and not the one for real
// stages.
class CrowdedStageTest : public RealStagesTest {};

TEST_P(CrowdedStageTest, ARestlessPlayerGetsToTheResult) {
    seedRandom(GetParam());
    open(crowdedPlan(GetParam()).document());
    ASSERT_TRUE(support::StageBot(*this, GetParam(), {.hammers = 20, .continues = 3, .restless = true}).playToEnd());
    EXPECT_EQ(awaitResult().cleared(), play->missionCount == 0);
}

// Range leaves out its end, so the seeds are 1 to 15, of which 4, 8 and 12 turn the board upside
// down.
INSTANTIATE_TEST_SUITE_P(Seed, CrowdedStageTest, testing::Range(1, 16));

}  // namespace
}  // namespace veloria
