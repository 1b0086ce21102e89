/*
 * Shows a list of messages one at a time on a dimmed screen, with a round button that turns the
 * page. addDim() comes first, since the label, button and decorations are all added to the dim,
 * and addButton() must have run before Exit(), which flashes at the ring. Each press runs Exit():
 * it fades to the next message, or after the last one takes everything away and posts the closing
 * notification.
 */
#include "game/stage/MessagePager.h"

#include "game/stage/Effects.h"

namespace veloria {
namespace {

constexpr float kTextFadeSeconds = 0.5f;

}  // namespace

void MessagePager::addDim(float wait, int opacity) {
    dim = add(screenFilling(sprite("dark_bg.png")), {.z = 1, .tag = kDimTag, .opacity = 0});
    dim->run(sequence(delay(wait), fadeTo(0.5, opacity)));
}

void MessagePager::addMessages(Messages texts, float size, float heightShare, Entrance entrance,
                               const TextStyle& style) {
    messages = std::move(texts);
    messageLabel = dim->add(label("", size, style),
                            {.at = {screenWidth() / 2, screenHeight() * heightShare}, .z = 1, .opacity = 0});
    messageLabel->run(fadeInAfter(entrance.wait, entrance.seconds));
    if (!messages.empty()) showNextMessage();
}

void MessagePager::addButton(float y) {
    const Vec2 place{screenWidth() / 2, y};
    ring = dim->add(sprite(kRingPicture), {.at = place, .z = 1, .opacity = 0});
    menu = dim->add(Menu::create(), {.z = 1, .opacity = 0});
    menu->add(button(
                  "close_btn_type2.png", [this] { Exit(); }, 120),
              {.at = place});
    // Listed as decorations so that fadeAway() takes them off along with the rest.
    decorations.insert(decorations.end(), {ring, menu});
}

void MessagePager::showButton(float wait) {
    // Further calls do nothing; a second pulse on the ring would fight with the first.
    if (std::exchange(buttonShown, true)) return;
    ring->run(after(wait, [this] { pulse(ring, kRingPulse); }));
    menu->run(fadeInAfter(wait, 0.5));
}

void MessagePager::addDecoration(Node* node, Vec2 place, Entrance entrance) {
    decorations.push_back(dim->add(node, {.at = place, .z = 1, .opacity = 0}));
    node->run(fadeInAfter(entrance.wait, entrance.seconds));
}

void MessagePager::showNextMessage() {
    // Called before the index moves on, so messageIndex still points at the message about to
    // appear. Afterwards it counts the messages shown so far.
    onMessage();
    messageLabel->setText(messages[messageIndex++]);
}

void MessagePager::Exit() {
    // Here closing also means busy: it is set during a page turn and cleared about 1 s later, when
    // the new text has faded in. After the last message it stays set.
    if (std::exchange(closing, true)) return;
    post(soundNotification);
    dim->add(ringFlash(1), {.at = ring->position(), .z = 1});
    onTurn();

    if (messageLabel) messageLabel->stopAllActions();  // it may not have faded in yet
    // Equal once the last message is on show. With an empty list it is 0 == 0, so the first press
    // already closes.
    if (messageIndex == messages.size()) return fadeAway();
    messageLabel->run(sequence(fadeOut(kTextFadeSeconds), call([this] { showNextMessage(); }), fadeIn(kTextFadeSeconds),
                               call([this] { closing = false; })));
}

void MessagePager::fadeAway() {
    if (messageLabel) messageLabel->run(fadeOutAndRemove(kTextFadeSeconds));
    for (Node* node : decorations) {
        // Ends the ring's endless pulse and any entrance still waiting, which would bring the node
        // back into view.
        node->stopAllActions();
        node->run(fadeOutAndRemove(0.2, 0.3));
    }
    dim->stopAllActions();
    // The half second of delay lets the text fade first; the notification follows 1 s after the
    // press.
    dim->run(sequence(delay(0.5), fadeOut(0.5), call([this] { post(closingNotification); })));
}

}  // namespace veloria
