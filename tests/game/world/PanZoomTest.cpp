/*
 * Drives a PanZoomLayer with simulated touches and checks where its position and scale end up. The
 * fixture sets the bounds and a start position before ready(), so the tests share one known start,
 * and gestures and elapsed time do the rest.
 */
#include <gtest/gtest.h>

#include "engine/scene/Input.h"
#include "game/world/PanZoomLayer.h"
#include "support/engine/Harness.h"

namespace veloria {
namespace {

class PanZoom : public testing::Test, public support::Harness {
protected:
    PanZoom() {
        layer->SetPanBoundsRect({{-160, -1000}, {320, 2000}});
        layer->setPosition({160, 300});
        layer->ready();
    }

    PanZoomLayer* layer = show(PanZoomLayer::create());
};

TEST_F(PanZoom, KeepsTheScreenInsideItsBounds) {
    layer->setPosition({-500, 5000});
    EXPECT_EQ(layer->position(), Vec2(160, 1000));
    layer->setScale(9);
    layer->setPosition({-500, -5000});
    // The scale of 9 is held at 1.5, so the bounds are 480 wide and 3000 high: the left limit
    // becomes 320 - 240 = 80.
    EXPECT_EQ(layer->position(), Vec2(80, screenHeight() - 1500));
    layer->tutorialmode();
    drag({100, 100}, {200, 400});
    EXPECT_EQ(layer->position(), Vec2(160, 240));
}

TEST_F(PanZoom, GlidesOnAfterADragAndComesToRest) {
    drag({100, 200}, {100, 320});
    // The drag of 120 alone would bring y from 300 to 420; what comes on top is the glide.
    const float released = layer->y();
    EXPECT_GE(released, 420);
    runFor(3);
    const float rest = layer->y();
    EXPECT_GT(rest, released + 30);
    runFor(1);
    EXPECT_EQ(layer->y(), rest);
}

TEST_F(PanZoom, HeedsItsLocks) {
    layer->bottomTouchLocked = true;
    drag({100, 20}, {100, 130});
    layer->panLocked = true;
    drag({100, 200}, {100, 400});
    EXPECT_EQ(layer->y(), 300);
}

TEST_F(PanZoom, ZoomsUnderTwoFingersAndShrinksBack) {
    input().touchDown(0, {160, 300});
    input().touchDown(1, {160, 300});
    input().touchMove(1, {160, 320});
    EXPECT_EQ(layer->scaleX(), 1) << "fingers on one spot say nothing about the scale";
    // The finger distance grows from 20 to 100, a factor of 5, yet the scale stops at 1.5.
    input().touchMove(1, {160, 400});
    runFor(1);
    EXPECT_EQ(layer->scaleX(), 1.5f);
    input().touchUp(1, {160, 400});
    // After 16 steps the scale is still above 1, and the 17th lands exactly on it.
    step(16);
    EXPECT_GT(layer->scaleX(), 1);
    step();
    EXPECT_EQ(layer->scaleX(), 1);
}

}  // namespace
}  // namespace veloria
