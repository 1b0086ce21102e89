#pragma once

#include <vector>

#include "game/app/Ui.h"

namespace veloria {

/// The world strip covers the screen up to this height.
inline constexpr float kStripTouchHeight = 130;

/// Carries the map: one finger pans and flings it, two zoom it, and left alone it shrinks back to its own size.
class PanZoomLayer : public Layer {
public:
    PanZoomLayer();
    static PanZoomLayer* create() { return make<PanZoomLayer>(); }

    /// The screen never shows anything outside `bounds`, given in this layer's space. All zeros is no limit.
    void SetPanBoundsRect(Rect bounds) { panBoundsRect = bounds; }
    /// Starts the shrinking back.
    void ready() { schedule(&PanZoomLayer::tick); }
    /// From now on the layer stays where the prologue has it.
    void tutorialmode() { tutorialPinned = true; }

    /// Unlike those of Node, these keep to the limits.
    void setPosition(Vec2 wanted);
    void setScale(float scale);

    bool panLocked = false;          ///< takes no new touches, and keeps its scale
    bool bottomTouchLocked = false;  ///< a finger on the world strip does not pan

private:
    void onEnter() override { scheduleUpdate(); }
    void onExit() override { touches.clear(); }
    void onTouchesBegan(std::span<const Touch> began);
    void onTouchesMoved(std::span<const Touch> moved);
    void onTouchesEnded(std::span<const Touch> ended);
    void pan(const Touch& finger);
    void pinch(const Touch& first, const Touch& second);
    /// The fling.
    void update(float seconds) override;
    void tick();

    std::vector<Touch> touches;  ///< in the order in which they began
    Vec2 dragSum;                ///< the direction of the fling, in screens
    Vec2 lastDragDelta;
    float flingVelocity = 0;
    Rect panBoundsRect;
    bool pinching = false;
    bool tutorialPinned = false;
};

}  // namespace veloria
