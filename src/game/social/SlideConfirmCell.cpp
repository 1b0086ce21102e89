/*
 * Draws a strip two rows wide and shifts it by one row width to show either half. The adders draw
 * into `drawn`, which reset() empties before a row is filled again.
 */
#include "game/social/SlideConfirmCell.h"

#include "game/social/Widgets.h"

namespace veloria {
namespace {

constexpr float kButtonX = 265;

Vec2 restingPlace(bool open) { return {open ? -kListRowSize.width : 0, 0}; }

}  // namespace

void SlideConfirmCell::reset(bool open) {
    drawn->removeAllChildren();
    // A slide still running would carry the cell away from the place set next.
    stopAllActions();
    setPosition(restingPlace(open));
}

void SlideConfirmCell::slide(bool open) {
    stopAllActions();
    run(moveTo(kSlideSeconds, restingPlace(open)));
}

void SlideConfirmCell::addPicture(Sprite* portrait, float x) {
    drawn->add(sprite("ran_bg.png"), {.at = {x, kMiddleY}});
    drawn->add(portrait, {.at = {x, kMiddleY}});
}

void SlideConfirmCell::addName(std::string_view name, Vec2 leftEnd, float width) {
    drawn->add(boxedText(name, 11, width), {.at = leftEnd, .anchor = kLeftMiddle});
}

void SlideConfirmCell::addAction(std::string_view caption, float size, bool available) {
    addButton(caption, size, kButtonX, available);
}

void SlideConfirmCell::addQuestion(std::string_view question) {
    drawn->add(boxedText(question, 10, 190), {.at = {kListRowSize.width + 26, kMiddleY - 2}, .anchor = kLeftMiddle});
    // Stands at 320 + 265 = 585, which an open row, shifted by -320, shows at 265: right where the
    // action's button was.
    addButton("확인", 11, kListRowSize.width + kButtonX, true);
}

void SlideConfirmCell::addButton(std::string_view caption, float size, float x, bool available) {
    // A plain sprite without a press handler; `available` changes only its look.
    Sprite* face =
        drawn->add(sprite(kSmallButtonPicture), {.at = {x, kMiddleY}, .z = 10, .opacity = available ? kOpaque : 180});
    face->add(label(caption, size), {.at = face->contentCenter() - Vec2{0, 1}, .opacity = available ? kOpaque : 100});
}

}  // namespace veloria
