/*
 * Gives the social pop-ups a common page, a single spinner and an exit, and sorts the replies they
 * wait for.
 */
#include "game/social/SocialPopup.h"

namespace veloria {

ReplyHandlers awaitedReply(std::function<void(const Reply&)> onReply, std::function<void()> onUnusable) {
    // The handlers are captured by value because the reply comes after this function has returned.
    return {.onReply = [=](const Reply& reply) { reply.resultCode == kResultMissing ? onUnusable() : onReply(reply); },
            .onUnreadable = onUnusable,
            .onGiveUp = postNetworkError};
}

Menu* SocialPopup::buildPage(std::string_view title, PopupEntryMode entry) {
    buildFrame({.entry = entry});
    addTitle(panel, title);
    addRule(panel, upperRuleY());
    addRule(panel, lowerRuleY());
    return addCloseButtons();
}

// The button stands its own height above the bottom, and the rule as far above the button.
float SocialPopup::lowerRuleY() const { return 2 * bottomCloseButtonPlace().y; }

void SocialPopup::showSpinner(Node* parent, float rise, float scale) {
    removeSpinner();
    loadingSpinner = addFaintSpinner(parent, rise, scale);
}

void SocialPopup::removeSpinner() {
    // Clearing the pointer along with the removal makes a second call harmless.
    if (loadingSpinner) std::exchange(loadingSpinner, nullptr)->removeFromParent();
}

void SocialPopup::Exit() {
    // While input isn't accepted, scheduled calls are left to run.
    if (acceptsInput()) unscheduleAll();
    FramedPopup::Exit();
}

}  // namespace veloria
