#include "game/app/MessageStrip.h"

#include <algorithm>

namespace veloria {
namespace {

constexpr int kCrystalZ = 1;

/// The crystal has its own place left of the middle, and gives way to a text that would reach it. Its rays lie on the
/// strip just beneath it, so that the crystal's scale does not shrink them.
void addCrystal(Sprite* strip, float textWidth) {
    constexpr float kUsualOffset = 85;
    constexpr float kClearance = 12;
    const Vec2 at = strip->contentCenter() - Vec2{std::max(kUsualOffset, textWidth / 2 + kClearance), 0};
    strip->add(sprite("crystal_item_1.png"), {.at = at, .z = kCrystalZ, .scale = 0.8});
    strip->add(rays(0.25), {.at = at, .z = kCrystalZ - 1});
}

}  // namespace

void unfold(Node* node, const Unfolding& timing, std::function<void()> onEnd) {
    node->setScaleY(0);
    node->run(sequence(delay(timing.wait), scaleTo(timing.open, 1, 1), delay(timing.hold), scaleTo(timing.close, 1, 0),
                       onEnd ? call(std::move(onEnd)) : delay(0), removeSelf()));
}

Sprite* rays(float scale) {
    Sprite* wheel = sprite("ring_rotate_white.png");
    wheel->place({.scale = scale, .opacity = 150});
    wheel->run(repeatForever(rotateBy(5, -360)));
    return wheel;
}

Sprite* addRays(Node* icon, float scale) { return icon->add(rays(scale), {.at = icon->contentCenter(), .z = -1}); }

MessageStrip MessageStrip::forBonus() {
    return {.at = screenCenter() + Vec2{0, screenHeight() / 8},
            .z = 10000,
            .textSize = 12,
            .hold = 2.8f,
            .withCrystal = true};
}

Sprite* showMessageStrip(Node* layer, std::string_view text, const MessageStrip& look, std::function<void()> onEnd) {
    Sprite* strip = layer->add(sprite("cutsceneblack.png"), {.at = look.at + Vec2{0, 2}, .z = look.z, .opacity = 180});
    Label* message = layer->add(label(text, look.textSize), {.at = look.at, .z = look.z});
    if (look.withCrystal) addCrystal(strip, message->width());
    const Unfolding timing{.wait = look.wait, .hold = look.hold};
    unfold(strip, timing);
    unfold(message, timing, std::move(onEnd));
    return strip;
}

}  // namespace veloria
