#pragma once

#include <functional>
#include <string_view>

#include "game/app/MessageStrip.h"
#include "game/app/Ui.h"

// The small motions that pop-ups have in common.

namespace veloria {

inline constexpr std::string_view kRingPicture = "close_btn_ring2.png";

/// A picture that lights up at once, swells to `peak` as it fades in `seconds`, and is gone: the echo of a press.
/// With `afterglow` it takes that much longer to fade than to swell; with `linger` it stays, faded, that much longer.
Sprite* flash(std::string_view picture, float seconds, Vec2 peak, float afterglow = 0, float linger = 0);
/// The flash around a round button.
inline Sprite* ringFlash(float seconds, float linger = 0) {
    return flash(kRingPicture, seconds, {1.5, 1.5}, 0, linger);
}
/// A thin ring that opens from nothing in a second, easing out at `rate`, and is gone.
Sprite* openingRing(float rate);

/// Has `node` light up, swell from its present scale to `peak` and fade, again and again: "press me".
void pulse(Node* node, Vec2 peak, float swellSeconds = 2, float shrinkSeconds = 0.05f);
inline constexpr Vec2 kRingPulse{1.23, 1.23};
inline constexpr Vec2 kButtonPulse{1.1, 1.3};

/// Has a lesson's instruction show for two seconds at a time, with `wait` before each.
void blinkHint(Node* hint, float wait = 0.1f);

/// A short message on a dark strip across the middle of `panel`. It appears after a second, when `onShown` is
/// called, and stays for another.
void showToast(Node* panel, std::string_view text, std::function<void()> onShown, std::function<void()> onEnd);

/// Lets confetti fall from above the screen.
void addConfetti(Node* layer, int z);

/// A half-size heart with `change` ("+1") written beside it, which floats upwards for a second.
Sprite* floatingHeart(std::string_view change);

/// White letters, thickened and shining: the style of headings.
inline constexpr TextStyle kHeadingStyle{.outline = 2, .glow = kWhite};

/// The thin horizontal rule between the parts of a pop-up.
Sprite* divider();

}  // namespace veloria
