#pragma once

#include <functional>
#include <string_view>

#include "game/app/Ui.h"

// What crosses the screen at the high points of a stage. Every banner removes itself.

namespace veloria {

/// A dark sheet that rises from below the screen to cover it.
class RisingPanel : public Sprite {
public:
    RisingPanel();

    /// Goes back down, is removed, and calls `onGone`.
    void sink(std::function<void()> onGone = [] {});

private:
    Vec2 hiddenPlace() const { return {screenWidth() / 2, -screenHeight() - height() / 2}; }
};

/// The fewest blocks that a turn must remove to be praised.
inline constexpr int kPraiseworthyBlocks = 20;

/// "Good", "cool" or "excellent", by the number of blocks removed.
void showPraise(Node& layer, int blocksRemoved);

/// The heroine cheers with `text` for 3.5 s.
void showClearBanner(Node& layer, std::string_view text, std::function<void()> onEnd);

/// "Bonus" and "time" meet in the middle of the screen and part again, in 1.8 s.
void showBonusTimeBanners(Node& layer, std::function<void()> onEnd);

}  // namespace veloria
