#pragma once

#include <functional>
#include <string_view>

#include "game/stage/Effects.h"

// The pieces that the social pop-ups and the settings dialogs are made of. Their parents fill the screen.

namespace veloria {

inline constexpr std::string_view kSmallButtonPicture = "guestLogin_btn.png";
inline constexpr Vec2 kLeftMiddle{0, 0.5};
inline constexpr int kPressedButtonOpacity = 150;
/// Of a reward's card and its confetti.
inline constexpr int kCelebrationZ = 1000;

/// The height of the rule under a title.
inline float upperRuleY() { return screenHeight() * 0.75f; }

inline Label* heading(std::string_view text, float size) { return label(text, size, kHeadingStyle); }
/// Left-aligned text that wraps at `width` and grows up and down alike.
Label* boxedText(std::string_view text, float size, float width, TextStyle style = {});

Label* addTitle(Node* parent, std::string_view text);
Sprite* addRule(Node* parent, float y, int opacity = kOpaque);
/// The loading indicator, `rise` above the middle of the screen.
Sprite* addFaintSpinner(Node* parent, float rise, float scale = 0.35f);

/// For a Menu: the small button, with a caption that fades with it.
MenuItem* captionedButton(Label* caption, std::function<void()> onPress, int pressedOpacity = kPressedButtonOpacity);

struct RewardCard {
    std::string_view picture;
    float pictureScale;
    int amount;
    std::string_view caption;
    float captionY = 20;
    float rise = 0;            ///< above the middle of the screen
    Vec2 amountOffset{15, 0};  ///< of the amount's right end, from the middle of the picture's right edge
};

/// Unfolds the card with a fanfare, shows it for two seconds, folds it and calls `onEnd`.
void showRewardCard(Node* layer, const RewardCard& reward, std::function<void()> onEnd);

}  // namespace veloria
