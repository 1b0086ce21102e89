#include "game/app/PlayResultRecord.h"
#include "server/stages/Stages.h"
#include "support/game/GameFixture.h"
#include "support/game/StageBot.h"

namespace veloria {
namespace {

constexpr int kShares = 16;
constexpr int kMostSeeds = 12;

/// Each instance takes every sixteenth stage, so that they run side by side.
class AllStages : public support::GameFixture, public testing::WithParamInterface<int> {
protected:
    /// With no hammer and no continue.
    bool clears(int stage, int seed) {
        seedRandom(seed);
        enterPlay(stage, server::stageBase64(stage));
        EXPECT_TRUE(support::StageBot(*this, seed).playToEnd());
        const PlayResultRecord record = app().pendingResults.next().value_or(PlayResultRecord{});
        EXPECT_EQ(record.stageNum, stage);
        app().pendingResults.settle(record);
        return record.cleared() && record.resultStar > 0;
    }
};

TEST_P(AllStages, EndAndCanBeCleared) {
    server.clearStagesUpTo(kStageCount);
    logIn();
    const std::vector<int>& stages = server::stageNumbers();
    for (std::size_t place = GetParam(); place < stages.size() && !HasFailure(); place += kShares) {
        int seed = 1;
        while (seed <= kMostSeeds && !clears(stages[place], seed)) ++seed;
        EXPECT_LE(seed, kMostSeeds) << "stage " << stages[place] << " was never cleared";
    }
}

INSTANTIATE_TEST_SUITE_P(Share, AllStages, testing::Range(0, kShares));

}  // namespace
}  // namespace veloria
