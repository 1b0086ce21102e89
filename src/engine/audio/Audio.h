#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// One channel of looping music and any number of effects, by asset name. The volumes run from 0 to 1 and also act
/// on what is playing.
class Audio {
public:
    void setDevice(std::unique_ptr<AudioDevice> device);

    void preload(std::string_view name);

    void playMusic(std::string_view name);
    void stopMusic();
    /// The asset name of the music that plays; empty if none does.
    const std::string& music() const { return music_; }
    float musicVolume() const { return musicVolume_; }
    void setMusicVolume(float volume);

    SoundId playEffect(std::string_view name, bool loop = false);
    /// Harmless for an effect that is over.
    void stopEffect(SoundId id) { device_->stop(id); }
    void stopAllEffects() { device_->stopAll(AudioDevice::Bus::Effects); }
    float effectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    /// Holds everything, as for the time in the background.
    void setPaused(bool paused) { device_->setPaused(paused); }

private:
    SoundId play(AudioDevice::Bus bus, std::string_view name, bool loop);

    std::unique_ptr<AudioDevice> device_ = std::make_unique<SilentAudioDevice>();
    std::string music_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    SoundId lastId_ = 0;
};

Audio& audio();

}  // namespace engine
