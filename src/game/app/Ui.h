#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

/// Terse builders, so that a screen reads like its layout:
///
///     auto* box = panel->add(sprite("star_title3.png"), {.at = screenCenter() + Vec2{0, 35}, .z = 1});
///     box->add(label("시작하기", 20), {.at = box->contentCenter(), .opacity = 0})->run(fadeInAfter(1, 0.5));
namespace veloria {

using namespace engine;

inline constexpr std::string_view kFontFile = "fonts/aAtti.otf";
/// The dark sheet under pop-ups and banners.
inline constexpr std::string_view kShadePicture = "png/finsh_bg.png";

/// The visible area, whose origin is always (0, 0).
inline Size screenSize() { return director().visibleSize(); }
inline float screenWidth() { return screenSize().width; }
inline float screenHeight() { return screenSize().height; }
inline Vec2 screenCenter() { return screenSize().center(); }

/// A sheet frame or an image file.
inline Sprite* sprite(std::string_view name) { return Sprite::create(name); }
inline Size pictureSize(std::string_view name) { return pictures().find(name).size; }

/// Stretches `picture` over the whole screen.
Sprite* screenFilling(Sprite* picture);

/// In the game's font; white and centred unless `style` says otherwise.
Label* label(std::string_view text, float size, const TextStyle& style = {});

/// For a Menu: a picture that is shown at `pressedOpacity` under the finger.
MenuItem* button(std::string_view picture, std::function<void()> onPress, int pressedOpacity = kOpaque);
MenuItem* button(std::string_view picture, std::string_view pressedPicture, std::function<void()> onPress);
/// Gives a button() other pictures.
void setPictures(MenuItem& item, std::string_view picture, std::string_view pressedPicture);
/// Puts the same content on both pictures of a button, `offset` from the middle and dimmed like the picture.
void decorate(MenuItem* item, Vec2 offset, const std::function<Node*()>& makeContent);
/// For a Menu: a text that swells under the finger.
MenuItem* textButton(std::string_view text, float size, std::function<void()> onPress, const TextStyle& style = {});

/// A particle effect that removes itself when it is over.
ParticleSystem* particles(std::string_view plist);
/// The same, with particles that move with their emitter.
ParticleSystem* attachedParticles(std::string_view plist);

/// The figure of "spine/<name>.json" and its atlas, playing `animation`.
Skeleton* figure(std::string_view name, float scale, std::string_view animation, bool loop = true);

/// The loading indicator, already turning.
Sprite* spinner();
inline constexpr int kSpinnerTag = 2451;

/// `pattern` filled with each number from `first` to `last`, for animate(): numbered("flag_{}.png", 1, 4).
std::vector<std::string> numbered(std::string_view pattern, int first, int last);

/// Waits, then calls.
ActionPtr after(float seconds, std::function<void()> callback);
ActionPtr fadeInAfter(float wait, float seconds);
ActionPtr fadeOutAndRemove(float seconds, float wait = 0);

/// The asset name of a sound: "sound/veloria/<name>.m4a".
std::string soundFile(std::string_view name);
/// Plays that sound, but only while effects are switched on; 0 if they are off.
SoundId playSound(std::string_view name, bool loop = false);

inline void post(std::string_view notification, int payload = 1) { notifications().post(notification, payload); }

/// Has `observer` answer a notification only when it carries `payload`.
void observeSignal(Node* observer, std::string_view notification, std::function<void()> handler, int payload = 1);

}  // namespace veloria
