/*
 * Makes the pieces that the pop-ups share, placing titles, rules and spinners by the size of the
 * screen.
 */
#include "game/social/Widgets.h"

namespace veloria {
namespace {

class CaptionedButton : public MenuItem {
public:
    using MenuItem::MenuItem;

private:
    // Holds for any child, so whatever is added to the button follows its tint.
    bool passesTintTo(const Node&) const override { return true; }
};

}  // namespace

Label* boxedText(std::string_view text, float size, float width, TextStyle style) {
    style.align = Align::Left;
    style.verticalAlign = VerticalAlign::Middle;
    // The box is 100 high whatever the text, and these three fields replace those of the style
    // passed in.
    style.box = {width, 100};
    return label(text, size, style);
}

Label* addTitle(Node* parent, std::string_view text) {
    Label* title = heading(text, 24);
    // The title's top edge lies above the rule by half the distance from the rule down to
    // screenHeight() / 1.8. At a height of 480 the rule is at 360 and the other line at 266.7, so
    // the edge is at about 406.7.
    const float top = upperRuleY() + (upperRuleY() - screenHeight() / 1.8f) / 2;
    return parent->add(title, {.at = {screenWidth() / 2, top - title->height() / 2}, .z = 1});
}

Sprite* addRule(Node* parent, float y, int opacity) {
    return parent->add(divider(), {.at = {screenWidth() / 2, y}, .z = 1, .opacity = opacity});
}

Sprite* addFaintSpinner(Node* parent, float rise, float scale) {
    return parent->add(spinner(), {.at = screenCenter() + Vec2{0, rise}, .z = 100, .scale = scale, .opacity = 150});
}

MenuItem* captionedButton(Label* caption, std::function<void()> onPress, int pressedOpacity) {
    auto* item = make<CaptionedButton>(sprite(kSmallButtonPicture), sprite(kSmallButtonPicture), std::move(onPress));
    item->pressedImage()->setOpacity(pressedOpacity);
    item->add(caption, {.at = item->contentCenter() - Vec2{0, 1}, .z = 2});
    return item;
}

void showRewardCard(Node* layer, const RewardCard& reward, std::function<void()> onEnd) {
    playSound("wow");
    Sprite* card = layer->add(sprite("star_title1_2.png"),
                              {.at = screenCenter() + Vec2{0, reward.rise}, .z = kCelebrationZ, .opacity = 200});
    Sprite* icon =
        card->add(sprite(reward.picture), {.at = card->contentCenter() + Vec2{0, 10}, .scale = reward.pictureScale});
    addRays(icon);
    card->add(label(reward.caption, 12), {.at = {card->width() / 2, reward.captionY}});
    // Anchored at its right end, so a longer amount grows to the left.
    card->add(label(fmt::format("x {}", reward.amount), 12),
              {.at = icon->position() + Vec2{icon->width() / 2, 0} + reward.amountOffset, .anchor = {1, 0.5}});
    unfold(card, {.wait = 0.2f, .hold = 2}, std::move(onEnd));
}

}  // namespace veloria
