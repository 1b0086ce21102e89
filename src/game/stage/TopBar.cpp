/*
 * Draws the bar of hearts, crystals and stars, and calls the owner's handler when a box is
 * pressed. The boxes are separate buttons that share one height, worked out from a gap to the
 * screen's top. The numbers are copied from app() only when a refresh method runs, so the owner
 * must call one after a change.
 */
#include "game/stage/TopBar.h"

#include "game/app/GameApp.h"
#include "game/net/HeartClock.h"

namespace veloria {
namespace {

constexpr std::string_view kBoxPicture = "gui_box.png";
constexpr int kPressedOpacity = 150;
constexpr float kSideMargin = 5;
constexpr float kIconX = 12;

Label* addValue(MenuItem* box) {
    return box->add(label("", 12), {.at = box->contentCenter() - Vec2{0, 1.5}, .z = 2, .tag = TopBar::kValueTag});
}

void addPlus(MenuItem* box, std::string_view background) {
    box->add(sprite(background), {.at = {83, box->height() / 2}, .opacity = 50});
    box->add(sprite("gui_plus.png"), {.at = {84, box->height() / 2}});
}

}  // namespace

TopBar::TopBar(Handlers handlers, float gap) {
    // Measured from the picture because the places are needed before the boxes exist.
    const Size box = pictureSize(kBoxPicture);
    const auto addBox = [&](std::function<void()> onPress, float x, int tag) {
        return add(button(kBoxPicture, std::move(onPress), kPressedOpacity), {.at = {x, yForGap(gap)}, .tag = tag});
    };
    const Vec2 iconPlace{kIconX, box.height / 2};

    // The heart count is written on the icon itself, which leaves the value's place to the timer.
    heartBox = addBox(std::move(handlers.hearts), box.width / 2 + kSideMargin, kHeartsTag);
    heartIcon = heartBox->add(sprite("gui_heart.png"), {.at = iconPlace});
    heartCount = heartBox->add(label("", 11), {.at = iconPlace, .z = 2, .tag = kHeartCountTag});
    heartTimer = addValue(heartBox);
    addPlus(heartBox, "gui_plus_bg.png");

    crystalBox = addBox(std::move(handlers.crystals), screenWidth() / 2, kCrystalsTag);
    crystalBox->add(sprite("gui_crystal.png"), {.at = iconPlace - Vec2{0, 1}});
    crystalCount = addValue(crystalBox);
    addPlus(crystalBox, "gui_crystal_plus_bg.png");

    // Mirrors the heart box at the right edge, and has no plus sign.
    starBox = addBox(std::move(handlers.stars), screenWidth() - box.width / 2 - kSideMargin, kStarsTag);
    starIcon = starBox->add(sprite("star_v_l.png"), {.at = iconPlace - Vec2{0, 1}, .scale = 0.46});
    starCount = addValue(starBox);

    // The labels were created empty and get their first texts here.
    refreshHearts();
    refreshCrystals();
    refreshStars();
}

// The gap runs from the screen's top to the box's upper edge: 13 puts that edge 13 below the top,
// -23 puts it 23 above.
float TopBar::yForGap(float gap) const { return screenHeight() - pictureSize(kBoxPicture).height / 2 - gap; }

void TopBar::refreshHearts() {
    heartCount->setText(std::to_string(app().heartCount));
    heartTimer->setText(heartTimerText());
}

void TopBar::refreshCrystals() { crystalCount->setText(std::to_string(app().crystalCount)); }

void TopBar::refreshStars() { starCount->setText(std::to_string(app().totalStars)); }

// Swaps the pictures as well as disabling the boxes; nothing in this class turns them back on.
void TopBar::allowCrystalsOnly() {
    heartIcon->setPicture("gui_heart_disable.png");
    starIcon->setPicture("star_v_l_disable.png");
    heartBox->setEnabled(false);
    starBox->setEnabled(false);
}

void TopBar::slideTo(float gap, float wait) {
    for (MenuItem* box : {heartBox, crystalBox, starBox}) {
        // Drops a slide that is still waiting or moving, so that two never pull at one box. The
        // boxes arrive 0.3 seconds after `wait`.
        box->stopAllActions();
        box->run(sequence(delay(wait), easeOut(moveTo(0.3, {box->x(), yForGap(gap)}), 2)));
    }
}

}  // namespace veloria
