/*
 * Gives every pop-up its back-key listener and builds the dark panel, which waits one screen
 * height above the centre until an action such as quickDrop() brings it down.
 */
#include "game/stage/Popup.h"

namespace veloria {

Popup::Popup() {
    listenForKeys({.pressed = [this](Key key) {
        if (key == Key::Back) onBackKey();
    }});
}

Sprite* popupPanel(int opacity) {
    Sprite* panel = screenFilling(sprite(kShadePicture));
    panel->place({.at = screenCenter() + Vec2{0, screenHeight()}, .z = 1, .opacity = opacity});
    return panel;
}

ActionPtr quickDrop() { return sequence(easeInOut(moveTo(0.2, screenCenter()), 2), jumpTo(0.3, screenCenter(), 20)); }

}  // namespace veloria
