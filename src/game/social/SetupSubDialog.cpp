/*
 * Fades in a dark sheet, then its content, and undoes both in reverse order on close: the content
 * goes first, then the sheet, then onClosed is called and the dialog removes itself.
 */
#include "game/social/SetupSubDialog.h"

#include "game/stage/FramedPopup.h"
#include "game/stage/Popup.h"

namespace veloria {
namespace {

constexpr float kFadeSeconds = 0.5f;
/// Above a text box, which would take a press of the close button for the end of the typing.
constexpr int kMenuZ = 101;

}  // namespace

SetupSubDialog::SetupSubDialog(std::string_view title)
    : Sprite(kShadePicture), menu(add(Menu::create(), {.z = kMenuZ})) {
    setContentSize(screenSize());
    place({.at = screenCenter(), .opacity = 0});
    run(fadeTo(kFadeSeconds, 240));
    reveal(addTitle(this, title));
    reveal(addRule(this, upperRuleY()));
    reveal(menu->add(button("close_m.png", [this] { close(); }), {.at = FramedPopup::topCloseButtonPlace()}), 0.3);
}

void SetupSubDialog::reveal(Node* node, float seconds) {
    node->setOpacity(0);
    node->run(fadeInAfter(kFadeSeconds, seconds));
}

void SetupSubDialog::close() {
    // `busy` is tested first, so a press during a wait leaves `closing` unset and a later one
    // still works. The exchange lets just one call through.
    if (busy || std::exchange(closing, true)) return;
    postButtonSound();
    popupLayer()->add(ringFlash(0.7), {.at = FramedPopup::topCloseButtonPlace(), .z = 1});
    fadeContent();
    run(sequence(delay(kFadeSeconds), fadeOut(kFadeSeconds), call(onClosed), removeSelf()));
}

void SetupSubDialog::fadeContent() {
    for (Node* part : children()) {
        // A part may still be fading in, which would work against the fade-out.
        part->stopAllActions();
        part->run(fadeOut(kFadeSeconds));
    }
}

}  // namespace veloria
