/*
 * Turns asset names into paths and passes them to the device on the bus for music or effects. A
 * sound that cannot be found is reported and skipped, so play() gives 0 and the game goes on.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/Files.h"

namespace engine {
namespace {

using enum AudioDevice::Bus;

std::optional<std::string> findSound(std::string_view name) {
    auto path = files().findAsset(name);
    if (!path) reportAssetError(name, "missing");
    return path;
}

}  // namespace

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
    // A new device knows nothing of the volumes set so far, so they are sent again.
    setMusicVolume(musicVolume_);
    setEffectsVolume(effectsVolume_);
}

void Audio::preload(std::string_view name) {
    if (const auto path = findSound(name)) device_->preload(*path);
}

void Audio::playMusic(std::string_view name) {
    // Copied first, because `name` may be a view of music_, which stopMusic() clears.
    std::string next(name);
    stopMusic();
    if (play(Music, next, true)) music_ = std::move(next);
}

void Audio::stopMusic() {
    device_->stopAll(Music);
    music_.clear();
}

void Audio::setMusicVolume(float volume) { device_->setVolume(Music, musicVolume_ = std::clamp(volume, 0.f, 1.f)); }

SoundId Audio::playEffect(std::string_view name, bool loop) { return play(Effects, name, loop); }

void Audio::setEffectsVolume(float volume) {
    device_->setVolume(Effects, effectsVolume_ = std::clamp(volume, 0.f, 1.f));
}

SoundId Audio::play(AudioDevice::Bus bus, std::string_view name, bool loop) {
    const auto path = findSound(name);
    if (!path) return 0;
    // Counted up before use, so ids start at 1 and 0 can mean that nothing plays.
    device_->play(bus, *path, loop, ++lastId_);
    return lastId_;
}

}  // namespace engine
