/*
 * Builds the map's lower bar from a table of pictures and positions and animates it, leaving what
 * a press means to the callback given by its owner. The table order, the tags and the Button
 * values have to agree: the constructor numbers the buttons from 1, and item and showMenuRing find
 * them by that number. The arrow is a child of the bar and moves with it, and setArrow turns it
 * separately from slide, so the owner has to call both to keep them in step.
 */
#include "game/world/BottomBar.h"

#include "game/app/GameApp.h"
#include "game/stage/Effects.h"
#include "game/world/Decor.h"

namespace veloria {
namespace {

constexpr int kMenuTag = 10;
constexpr int kMailBadgeTag = 444;
constexpr int kEchoZ = 400;
constexpr float kSlideSeconds = 0.3f;

struct ButtonLook {
    std::string_view picture;
    float x;
    // Height of the button's centre as a share of the bar's height: 0.5 is the middle of the bar,
    // and the arrow's 1.5 lies half a bar above its top edge.
    float barHeights = 0.5f;
};
/// In the order of BottomBar::Button.
constexpr ButtonLook kButtons[] = {{"location_btn.png", 40},      {"mail_btn.png", 100},
                                   {"friend_btn.png", 160},       {"heart_send_btn.png", 220},
                                   {"bottom_setup_btn.png", 280}, {"up_gux.png", 280, 1.5f}};

}  // namespace

BottomBar::BottomBar(const std::function<void(Button)>& onPress) : Sprite("bottom_box.png") {
    place({.at = {screenWidth() / 2, 0}, .anchor = {0.5, 0}});
    add(sprite("bottom.png"), {.at = contentCenter()});
    menu = add(Menu::create(), {.z = 1, .tag = kMenuTag});
    for (int tag = 1; const ButtonLook& look : kButtons) {
        // The tag is captured by value, so each button keeps its own number while the loop counts
        // on.
        const auto press = [onPress, tag] { onPress(Button{tag}); };
        menu->add(button(look.picture, press, kMapButtonPressedOpacity),
                  {.at = {look.x, height() * look.barHeights}, .tag = tag++});
    }

    MenuItem* mail = item(Button::Mail);
    mailBadge =
        mail->add(sprite("new_mail.png"), {.at = mail->contentCenter() + Vec2{10, 8}, .z = 1, .tag = kMailBadgeTag});
    refreshMailBadge();

    MenuItem* arrow = item(Button::Arrow);
    arrow->setRotation(180);
    arrowGlow = arrow->add(sprite("up_gux_line.png"), {.at = arrow->contentCenter()});
    RingCallBack(arrowGlow, 1.4f);
}

void BottomBar::slide(bool in) {
    stopAllActions();
    // Moving down by one full height puts the bar just below the screen. The arrow's centre goes
    // from 1.5 to 0.5 bar heights above the edge, so it can still be pressed to bring the bar
    // back.
    run(easeOut(moveTo(kSlideSeconds, {x(), in ? 0 : -height()}), 2));
}

void BottomBar::setArrow(bool pointsUp, bool visible) {
    MenuItem* arrow = item(Button::Arrow);
    arrow->setRotation(pointsUp ? 0 : 180);
    arrowGlow->setVisible(visible);
    arrow->stopAllActions();
    arrow->run(fadeTo(kSlideSeconds, visible ? kOpaque : 0));
}

void BottomBar::showMenuRing(Button pressed) {
    const MenuItem* source = item(pressed);
    // Gives the echo the direction the arrow is about to take: an arrow at 180 gets an echo at 0,
    // and the reverse.
    const float rotation = pressed == Button::Arrow ? 180 - source->rotation() : 0;
    add(flash(kButtons[source->tag() - 1].picture, 1, {1.4, 1.4}),
        {.at = source->position(), .z = kEchoZ, .rotation = rotation});
}

void BottomBar::refreshMailBadge() { mailBadge->setVisible(app().mailHeartCount != 0); }

}  // namespace veloria
