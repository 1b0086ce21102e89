/*
 * Turns touches into movement and zoom of the layer. The touch handlers keep the list of fingers,
 * from which one finger pans and the first two pinch. Panning also gathers a direction and a
 * speed, which update() spends once no finger is left. Each of these moves goes through
 * setPosition, which holds the limits, while tick() works the scale back down.
 */
#include "game/world/PanZoomLayer.h"

#include <algorithm>

namespace veloria {
namespace {

constexpr float kMinScale = 1;
constexpr float kMaxScale = 1.5f;
constexpr float kShrinkPerFrame = 0.03f;
constexpr Vec2 kPinnedPosition{160, 240};
constexpr float kSteadyDegrees = 30;
constexpr float kLongestFlingFrame = 0.025f;
constexpr float kRestingVelocity = 0.004f;

float degreesOf(Vec2 direction) { return toDegrees(std::atan2(direction.y, direction.x)); }

}  // namespace

PanZoomLayer::PanZoomLayer() {
    setAnchor({0, 0});
    listenForMultiTouches({.began = [this](auto began) { onTouchesBegan(began); },
                           .moved = [this](auto moved) { onTouchesMoved(moved); },
                           .ended = [this](auto ended) { onTouchesEnded(ended); }});
}

void PanZoomLayer::setPosition(Vec2 wanted) {
    if (tutorialPinned) return Node::setPosition(kPinnedPosition);
    if (panBoundsRect == Rect{}) return Node::setPosition(wanted);
    // The bounds grow with the scale, the screen does not. With a width of 320 and bounds from
    // -320 to 320, x may run from 0 to 320 at scale 1, and from -160 to 480 at scale 1.5.
    const Rect bounds{panBoundsRect.origin * scaleX(), panBoundsRect.size * scaleX()};
    // Where the bounds are smaller than the screen, the outer limit wins.
    Node::setPosition({std::min(std::max(wanted.x, bounds.minX() + width()), bounds.maxX()),
                       std::max(std::min(wanted.y, bounds.maxY()), bounds.minY() + height())});
}

void PanZoomLayer::setScale(float scale) {
    Node::setScale(std::clamp(scale, kMinScale, kMaxScale));
    // A position allowed at the old scale may lie outside the limits of the new one, so it is put
    // through them again.
    setPosition(position());
}

void PanZoomLayer::onTouchesBegan(std::span<const Touch> began) {
    if (panLocked) return;
    touches.insert(touches.end(), began.begin(), began.end());
    dragSum = {};
    flingVelocity = 0;
}

void PanZoomLayer::onTouchesMoved(std::span<const Touch> moved) {
    for (Touch& touch : touches) {
        const auto news = std::ranges::find(moved, touch.id, &Touch::id);
        // A finger that this event does not mention gets a movement of zero; otherwise its last
        // step would be applied a second time.
        touch.previous = touch.location;
        if (news != moved.end()) touch = *news;
    }
    if (panLocked || touches.empty()) return;
    if (touches.size() == 1) return pan(touches[0]);
    pinch(touches[0], touches[1]);
}

void PanZoomLayer::onTouchesEnded(std::span<const Touch> ended) {
    pinching = false;
    for (const Touch& gone : ended) std::erase_if(touches, [&](const Touch& touch) { return touch.id == gone.id; });
}

void PanZoomLayer::pan(const Touch& finger) {
    if (bottomTouchLocked && finger.location.y <= kStripTouchHeight) return;
    const Vec2 delta = finger.delta();
    setPosition(position() + delta);
    // While the drag keeps its direction to within 30 degrees, dragSum holds just the newest step.
    // On a sharper turn the step is added to the earlier ones.
    if (std::abs(degreesOf(std::exchange(lastDragDelta, delta)) - degreesOf(delta)) <= kSteadyDegrees) dragSum = {};
    dragSum += {delta.x / width(), delta.y / height()};
    flingVelocity += 4 * dragSum.length();
}

void PanZoomLayer::pinch(const Touch& first, const Touch& second) {
    pinching = true;
    const float gap = distance(first.location, second.location);
    const float gapBefore = distance(first.previous, second.previous);
    if (gap == 0 || gapBefore == 0) return;
    const Vec2 middle = midpoint(first.location, second.location);
    const float scaleBefore = scaleX();
    setScale(scaleBefore * gap / gapBefore);
    // Scaling works from the layer's origin, so the layer is drawn back to keep the zoom near the
    // fingers. The scale is read again because setScale may have clamped it.
    setPosition(position() - toLocal(middle) * (scaleX() - scaleBefore));
    setPosition(position() + middle - midpoint(first.previous, second.previous));
}

void PanZoomLayer::update(float seconds) {
    if (seconds > kLongestFlingFrame) return;
    // A finger that rests drains the fling: at 60 frames a second about 0.63 of the speed is left
    // after each frame.
    if (touches.size() == 1) flingVelocity *= seconds * 40 * 0.95f;
    if (!touches.empty()) return;
    if (flingVelocity < kRestingVelocity) {
        flingVelocity = 0;
        return;
    }
    const float frames = std::min(seconds * 60, 0.99f);
    // At 60 frames a second, frames is 0.99 and the speed keeps about 0.966 of itself.
    flingVelocity *= (1 - 0.025f * frames) * frames;
    setPosition(position() + Vec2{dragSum.x * width(), dragSum.y * height()} * 2.5f * flingVelocity);
}

void PanZoomLayer::tick() {
    // From 1.5 it takes 17 frames to reach 1, where setScale stops it.
    if (!panLocked && !pinching) setScale(scaleX() - kShrinkPerFrame);
}

}  // namespace veloria
