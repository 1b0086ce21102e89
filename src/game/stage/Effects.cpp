#include "game/stage/Effects.h"

namespace veloria {

Sprite* flash(std::string_view picture, float seconds, Vec2 peak) {
    Sprite* echo = sprite(picture);
    echo->setOpacity(0);
    echo->run(sequence(fadeIn(0.02), together(fadeOut(seconds), scaleTo(seconds, peak.x, peak.y)), removeSelf()));
    return echo;
}

Sprite* openingRing(float rate) {
    Sprite* ring = sprite("ring_s.png");
    ring->setScale(0);
    ring->run(sequence(together(easeOut(scaleTo(1, 0.8), rate), fadeOut(1)), removeSelf()));
    return ring;
}

void pulse(Node* node, Vec2 peak) {
    node->run(repeatForever(sequence(fadeIn(0.1), together(fadeOut(2), scaleTo(2, peak.x, peak.y)), delay(0.05),
                                     scaleTo(0.05, node->scaleX(), node->scaleY()))));
}

void unfold(Node* node, const Unfolding& timing, std::function<void()> onEnd) {
    node->setScaleY(0);
    node->run(sequence(delay(timing.wait), scaleTo(timing.open, 1, 1), delay(timing.hold), scaleTo(timing.close, 1, 0),
                       onEnd ? call(std::move(onEnd)) : delay(0), removeSelf()));
}

void showToast(Node* panel, std::string_view text, std::function<void()> onShown, std::function<void()> onEnd) {
    constexpr float kWait = 1;
    Sprite* strip = panel->add(sprite("cutsceneblack.png"), {.at = panel->contentCenter(), .z = 100, .opacity = 180});
    strip->add(label(text, 10), {.at = strip->contentCenter(), .z = 100});
    if (onShown) strip->run(after(kWait, std::move(onShown)));
    unfold(strip, {.wait = kWait}, std::move(onEnd));
}

Sprite* showMessageStrip(Node* layer, std::string_view text, const MessageStrip& look, std::function<void()> onEnd) {
    Sprite* strip = layer->add(sprite("cutsceneblack.png"), {.at = look.at + Vec2{0, 2}, .z = look.z, .opacity = 180});
    unfold(strip, {.hold = look.hold});
    unfold(layer->add(label(text, look.textSize), {.at = look.at, .z = look.z}), {.hold = look.hold}, std::move(onEnd));
    return strip;
}

void addRays(Node* icon, float scale) {
    icon->add(sprite("ring_rotate_white.png"), {.at = icon->contentCenter(), .z = -1, .scale = scale, .opacity = 150})
        ->run(repeatForever(rotateBy(5, -360)));
}

void addConfetti(Node* layer, int z) {
    for (const auto* confetti : {"result_ok.plist", "result_ok2.plist", "result_ok3.plist"}) {
        layer->add(particles(confetti), {.at = {screenWidth() / 2, screenHeight() + 50}, .z = z});
    }
}

Sprite* floatingHeart(std::string_view change) {
    Sprite* heart = sprite("gui_heart.png");
    heart->setScale(0.5);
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
