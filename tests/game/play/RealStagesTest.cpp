/*
 * Lets a bot play real stage documents to their end and compares the record left for the world map
 * with the play layer, and the game's crystals and items with the server's.
 */
#include <cstdlib>

#include "game/play/PlayFixture.h"
#include "server/stages/Stages.h"
#include "support/game/StageBot.h"

namespace veloria {
namespace {

/// Every stage that brings something new and some of the special ones; all of them with VELORIA_ALL_STAGES set.
std::vector<int> sample() {
    // Only the presence of the variable counts, so even an empty value selects every stage.
    if (std::getenv("VELORIA_ALL_STAGES")) return server::stageNumbers();
    return {3, 7, 9, 13, 16, 21, 26, 31, 41, 51, 61, 71, 76, 91, 101, 121, 136, 171, 206, 221, 270, 1000, 1052};
}

class RealStagesTest : public PlayTest, public testing::WithParamInterface<int> {};

TEST_P(RealStagesTest, ARestlessPlayerGetsToTheResult) {
    const int stage = GetParam();
    // Seeding with the stage number before the stage opens makes a failing run repeatable.
    seedRandom(stage);
    open(server::stageBase64(stage), stage);
    support::StageBot bot(*this, stage, {.hammers = 12, .continues = 2, .restless = true});
    ASSERT_TRUE(bot.playToEnd());

    const PlayResultRecord record = awaitResult();
    EXPECT_EQ(record.stageNum, stage);
    // A stage counts as cleared exactly when nothing of its mission is left, whichever way the bot
    // came to the end.
    EXPECT_EQ(record.cleared(), play->missionCount == 0);
    EXPECT_EQ(record.resultScore, play->score);
    EXPECT_EQ(app().crystalCount, server.player().crystals);
    EXPECT_EQ(app().itemCounts, server.player().items);
    EXPECT_EQ(fatalPopupTitle(), "");
}

INSTANTIATE_TEST_SUITE_P(Stage, RealStagesTest, testing::ValuesIn(sample()), testing::PrintToStringParamName());

}  // namespace
}  // namespace veloria
