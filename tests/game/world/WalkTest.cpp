// The whole road, walked by taps.
#include <algorithm>

#include "support/game/WorldFixture.h"

namespace veloria {
namespace {

// The parameter is the number of the world to walk through.
class Walk : public WorldFixture, public testing::WithParamInterface<int> {
protected:
    /// Walks there, picking up the card that may lie on the way.
    void travel(PathPlace place) {
        walkTo(place);
        // A card interrupts the walk, so the walk is taken up again until the place is reached.
        // The number of cards found is also the index of the next spot in hiddenSpotTable, which
        // means that cards must be met in the table's order.
        while (isOpen(popup::kSpecialStageFound)) {
            const int found = game->itemCounts[kCardsFoundSlot];
            EXPECT_EQ(hiddenSpotTable.at(found), (HiddenSpot{GetParam(), world()->avatarPlace().point}));
            dismiss(popup::kSpecialStageFound);
            ASSERT_TRUE(runUntil([] { return world()->takesInput(); }));
            ASSERT_EQ(game->itemCounts[kCardsFoundSlot], found + 1);
            walkTo(place);
        }
    }

    void visit(int stage) {
        SCOPED_TRACE(stage);
        travel(layout().stageStart(stage));
        settle();
        // Not every stage has an opening cut scene, so its absence is no failure.
        if (isOpen(popup::kStartCutScene)) dismiss(popup::kStartCutScene);
        ASSERT_TRUE(isOpen(popup::kReady));
        ASSERT_EQ(game->currentStage, stage);
        dismiss(popup::kReady);
    }

    void runIntoTheMonster(int group) {
        SCOPED_TRACE(group);
        // The goal lies beyond the last button, so the way there leads into whichever monster
        // still blocks the road.
        const PathPlace gate = layout().stageStart(layout().gateButton() + 1);
        travel(gate);
        ASSERT_TRUE(find<NpcLayer>());
        ASSERT_EQ(nextPlace(world()->avatarPlace(), gate), layout().gateStand(group).blocks);
        dismiss(popup::kStory);
    }

    void clear(int group) {
        const int last = group * kStagesPerGroup;
        // The visits only open the ready pop-up and play nothing, so the four earlier stages of
        // the group are marked by hand: for group 2, stages 6 to 9, before stage 10 comes back as
        // a clear.
        for (int stage = last - 4; stage < last; ++stage) game->stages[stage].state = StageState::Cleared;
        returnFromPlay(last, 3);
        dismiss(popup::kResult);
        if (isOpen(popup::kClearCutScene)) dismiss(popup::kClearCutScene);
        dismiss(popup::kStory);  // the monster retreats
    }

    static int cardsUpTo(int world) {
        // Counts whole worlds, so it gives both the cards to start a world with and the cards due
        // at its end.
        return std::ranges::count_if(hiddenSpotTable, [=](HiddenSpot spot) { return spot.world <= world; });
    }

    void leaveThroughTheGate() {
        travel(layout().stageStart(layout().gateButton() + 1));
        ASSERT_TRUE(find<NextStageLayer>());
        dismiss(popup::kStory);
    }
};

TEST_P(Walk, FromTheGateBeforeToEveryStageAndTheGateAfter) {
    const int number = GetParam();
    // The player starts at the end of the world before and enters through its gate. World 1 has no
    // such clears to prepare, so a new player walks in.
    if (number > 1) server.clearStagesUpTo(kLastStageOfWorld[number - 1]);
    server.editPlayer([&](server::Player& player) { player.items[kCardsFoundSlot] = cardsUpTo(number - 1); });
    enter();
    leaveThroughTheGate();
    awaitArrival();
    ASSERT_EQ(server.player().world, number);
    EXPECT_EQ(world()->avatarPlace(), layout().stageStarts.front());
    EXPECT_EQ(world()->child(map_tag::kTopBar)->isVisible(), number > 1);

    // A new player is still in the tutorial, so it is marked as done and a failed stage 1 brings
    // up a fresh map without it.
    if (number == 1) {
        game->tutorialIndex = kTutorialDone;
        returnFromPlay(1, 0);
        dismiss(popup::kResult);
    }
    for (int stage = layout().firstButton + 1; stage <= kLastStageOfWorld[number]; ++stage) {
        ASSERT_NO_FATAL_FAILURE(visit(stage));
        if (stage % kStagesPerGroup != 0) continue;
        ASSERT_NO_FATAL_FAILURE(runIntoTheMonster(stage / kStagesPerGroup));
        ASSERT_NO_FATAL_FAILURE(clear(stage / kStagesPerGroup));
    }
    leaveThroughTheGate();
    EXPECT_EQ(server.player().items[kCardsFoundSlot], cardsUpTo(number));
    // Beyond any earlier gate the next world is on its way and the map takes no input; in the last
    // world it stays usable.
    EXPECT_EQ(world()->takesInput(), number == kWorldCount) << "only the last gate leads nowhere";
}

// The end of testing::Range is left out, hence the + 1 to include the last world.
INSTANTIATE_TEST_SUITE_P(Worlds, Walk, testing::Range(1, kWorldCount + 1));

}  // namespace
}  // namespace veloria
