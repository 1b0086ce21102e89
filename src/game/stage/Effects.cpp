/*
 * Builds the small animated nodes and motions that the pop-ups share. Functions that return a
 * sprite leave it unattached, so the caller has to add it to a parent; the flash and the opening
 * ring then remove themselves. The others work on a node that the caller hands in.
 */
#include "game/stage/Effects.h"

#include <vector>

namespace veloria {

Sprite* flash(std::string_view picture, float seconds, Vec2 peak, float afterglow, float linger) {
    Sprite* echo = sprite(picture);
    echo->setOpacity(0);
    std::vector<ActionPtr> steps;
    steps.push_back(fadeIn(0.02));
    // The step lasts as long as the longer of the two. With seconds 1 and afterglow 0.5, the
    // swelling ends at 1 s and the fade at 1.5 s.
    steps.push_back(together(fadeOut(seconds + afterglow), scaleTo(seconds, peak.x, peak.y)));
    if (linger > 0) steps.push_back(delay(linger));
    steps.push_back(removeSelf());
    echo->run(sequence(std::move(steps)));
    return echo;
}

Sprite* openingRing(float rate) {
    Sprite* ring = sprite("ring_s.png");
    ring->setScale(0);
    ring->run(sequence(together(easeOut(scaleTo(1, 0.8), rate), fadeOut(1)), removeSelf()));
    return ring;
}

void pulse(Node* node, Vec2 peak, float swellSeconds, float shrinkSeconds) {
    // The scale to return to is read now, not in each round, so the node must be at its resting
    // scale when this is called.
    node->run(
        repeatForever(sequence(fadeIn(0.1), together(fadeOut(swellSeconds), scaleTo(swellSeconds, peak.x, peak.y)),
                               delay(0.05), scaleTo(shrinkSeconds, node->scaleX(), node->scaleY()))));
}

void blinkHint(Node* hint, float wait) {
    // The wait is inside the loop and so comes before each showing; with 0.1 s a round takes about
    // 3.1 s.
    hint->run(repeatForever(sequence(fadeInAfter(wait, 0.5), delay(2), fadeOut(0.5))));
}

void showToast(Node* panel, std::string_view text, std::function<void()> onShown, std::function<void()> onEnd) {
    constexpr float kWait = 1;
    Sprite* strip = panel->add(sprite("cutsceneblack.png"), {.at = panel->contentCenter(), .z = 100, .opacity = 180});
    strip->add(label(text, 10), {.at = strip->contentCenter(), .z = 100});
    if (onShown) strip->run(after(kWait, std::move(onShown)));
    unfold(strip, {.wait = kWait}, std::move(onEnd));
}

void addConfetti(Node* layer, int z) {
    for (const auto* confetti : {"result_ok.plist", "result_ok2.plist", "result_ok3.plist"}) {
        layer->add(particles(confetti), {.at = {screenWidth() / 2, screenHeight() + 50}, .z = z});
    }
}

Sprite* floatingHeart(std::string_view change) {
    Sprite* heart = sprite("gui_heart.png");
    heart->setScale(0.5);
    // The label inherits the heart's half scale: size 20 shows as 10, and the gap of 9 as 4.5.
    heart->add(label(change, 20), {.at = {heart->width() + 9, heart->height() / 2}, .z = 33});
    heart->run(moveBy(1, {0, 10}));
    return heart;
}

Sprite* divider() {
    Sprite* line = sprite("popup_line.png");
    line->setScaleY(1.5);
    return line;
}

}  // namespace veloria
