// The rules that every map must keep. Breaking one blocks the player's progress, or lets them skip some.
#include <gtest/gtest.h>

#include "game/app/Records.h"
#include "game/world/Path.h"
#include "game/world/Worlds.h"
#include "support/engine/Harness.h"

namespace veloria {

// gtest finds this by argument-dependent lookup, so it has to stand outside the unnamed namespace
// below. Point 10 on road 2 prints as 10.2 in a failed check.
void PrintTo(const PathPlace& place, std::ostream* out) { *out << place.point << '.' << place.road; }

namespace {

// The parameter is the number of a world. The members are initialised in the order they are
// declared: the map needs the world, and the group count needs the map.
class Layout : public testing::TestWithParam<int>, public support::Harness {
protected:
    const int world = GetParam();
    const WorldLayout map = WorldLayout::load(world);
    const int lastGroup = map.gateButton() / kStagesPerGroup;
};

TEST_P(Layout, EachStageStartsOnItsOwnButton) {
    // Buttons are numbered on across the worlds, so a world begins with the last button of the one
    // before it. For world 0 the clamp makes both ends the same entry, and the loop below then has
    // a single button.
    EXPECT_EQ(map.firstButton, kLastStageOfWorld[std::max(world - 1, 0)]);
    ASSERT_EQ(map.gateButton(), kLastStageOfWorld[world]);
    for (int button = map.firstButton; button <= map.gateButton(); ++button) {
        SCOPED_TRACE(button);
        // The place of button n is where stage n + 1 starts. The lookups must agree both ways: a
        // tap on the button finds this place, and standing at this place counts as being on the
        // button.
        const PathPlace start = map.stageStart(button + 1);
        const PathPoint& point = map[start];
        EXPECT_LE(distance(point.position, map.buttonPosition(button)), 3);
        EXPECT_EQ(tappedPlace(map, map.buttonPosition(button)), start);
        EXPECT_EQ(buttonAt(map, point.position), button);
        EXPECT_FALSE(isLadder(point.moveType) || point.moveType == MoveType::Hidden);
        // Comparing with the earlier buttons only checks each pair once.
        for (int other = map.firstButton; other < button; ++other) {
            EXPECT_GE(distance(map.buttonPosition(button), map.buttonPosition(other)), 24) << "to " << other;
        }
    }
    // The first button's own stage starts one button earlier, which this world doesn't have, so
    // its start is the way in and must not count as a button.
    EXPECT_EQ(buttonAt(map, map[map.stageStart(map.firstButton)].position), std::nullopt) << "the entry";
}

TEST_P(Layout, EachGroupLiesBetweenTwoStandsOfTheMonster) {
    for (int stage = map.firstButton + 1; stage <= map.gateButton(); ++stage) {
        SCOPED_TRACE(stage);
        // Groups count from 1: stages 1 to kStagesPerGroup give 1, and the next stage gives 2.
        const int group = (stage - 1) / kStagesPerGroup + 1;
        // A stage starts strictly before the place its own group's stand blocks, and at or after
        // the one the previous stand blocks. The own stand must block something, or value()
        // throws; the previous one may block nothing, and the default place then serves as the
        // lower bound.
        EXPECT_LT(map.stageStart(stage), map.gateStand(group).blocks.value());
        EXPECT_GE(map.stageStart(stage), map.gateStand(group - 1).blocks.value_or(PathPlace{}));
    }
}

TEST_P(Layout, TheExitGateLiesBehindTheLastStand) {
    const PathPlace lastStand = map.gateStand(lastGroup).blocks.value_or(PathPlace{});
    for (const auto& [place, point] : map.points) {
        if (point.valid && buttonAt(map, point.position) == map.gateButton()) {
            EXPECT_GE(place, lastStand);
        }
    }
}

TEST_P(Layout, EveryPointComesClearOfTheBarsAndNoEdgeShows) {
    const Size screen{320, 569};
    const Rect shown{{}, {map.contentSize.width, std::max(map.contentSize.height, screen.height)}};
    // The margins are 12 at either side, 52 at the low end of y and 43 at the high end. On a map
    // 569 high, a point's y must lie between 52 and 526.
    const Rect clear{{12, 52}, {shown.size.width - 24, shown.size.height - 52 - 43}};
    for (const auto& [place, point] : map.points) {
        EXPECT_TRUE(clear.contains(point.position)) << testing::PrintToString(place);
    }
    // Each image is clipped to the shown area before it is counted. A gap makes the sum too small,
    // and an overlap makes it too large.
    float painted = 0;
    for (const MapImage& image : map.images) {
        const Size part = image.area.intersection(shown).size;
        painted += part.width * part.height;
    }
    EXPECT_FLOAT_EQ(painted, shown.size.width * shown.size.height);
}

TEST_P(Layout, HasItsHiddenSpots) {
    for (const HiddenSpot spot : hiddenSpotTable) {
        if (spot.world == world) {
            EXPECT_EQ(tappedPlace(map, map[{spot.point}].position), PathPlace{spot.point});
        }
    }
}

// Range leaves out its end, so the + 1 is what brings in the last world.
INSTANTIATE_TEST_SUITE_P(Worlds, Layout, testing::Range(kPrologue, kWorldCount + 1));

TEST(Path, LeadsOutOfOneDeadEndAndIntoAnother) {
    // She is two steps up a side road of point 10. She has to come back to road 0, follow it to
    // point 8 and only there turn off, as nextPlace gives one step at a time.
    std::vector<PathPlace> walk{{10, 2}};
    while (walk.back() != PathPlace{8, 1}) walk.push_back(nextPlace(walk.back(), {8, 1}));
    EXPECT_EQ(walk, (std::vector<PathPlace>{{10, 2}, {10, 1}, {10, 0}, {9, 0}, {8, 0}, {8, 1}}));
    // Within one side road the way is direct and doesn't touch road 0.
    EXPECT_EQ(nextPlace({8, 3}, {8, 1}), (PathPlace{8, 2}));
}

TEST(Path, TurnsTheHeroine) {
    struct Case {
        Vec2 step;
        bool turnable, altFacing;
        Facing expected;
    };
    using enum Facing;
    // Without altFacing, x chooses left or right and y chooses up or down. With it, the rows that
    // go left face down and those that go right face up, whatever y is. A point that isn't
    // turnable, or a step along one axis, gives Viewer, which is also the facing passed in.
    for (const Case& c : {Case{{-1, -1}, true, false, LeftDown},
                          {{1, 1}, true, true, RightUp},
                          {{-1, 1}, true, false, LeftUp},
                          {{-1, 1}, true, true, LeftDown},
                          {{1, -1}, true, false, RightDown},
                          {{1, -1}, true, true, RightUp},
                          {{1, 1}, false, false, Viewer},
                          {{0, 1}, true, false, Viewer},
                          {{1, 0}, true, false, Viewer}}) {
        EXPECT_EQ(
            getShowDirectionType({.position = c.step, .turnable = c.turnable}, {.altFacing = c.altFacing}, Viewer),
            c.expected)
            << c.step.x << ' ' << c.step.y;
    }
}

TEST(Path, ATapChoosesTheNearestValidPointWithinReach) {
    WorldLayout map;
    map.pathPointCount = 3;
    map.points = {{{0}, {.position = {0, 0}, .valid = true}},
                  {{1}, {.position = {20, 0}, .valid = true}},
                  {{2}, {.position = {40, 0}}},
                  {{3}, {.position = {50, 0}, .valid = true}}};
    EXPECT_EQ(tappedPlace(map, {10, 0}), PathPlace{1}) << "a tie goes to the later point";
    // Point 3 lies exactly here and is valid, but its number isn't below pathPointCount, and point
    // 2 isn't valid. That leaves point 1, at 30 units, which is still within reach; 30.01 is not.
    EXPECT_EQ(tappedPlace(map, {50, 0}), PathPlace{1});
    EXPECT_EQ(tappedPlace(map, {50.01, 0}), std::nullopt);
}

}  // namespace
}  // namespace veloria
