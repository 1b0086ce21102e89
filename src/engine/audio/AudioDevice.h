#pragma once

#include <memory>
#include <string>

namespace engine {

/// Names one playing of a sound. 0 names none.
using SoundId = unsigned;

/// Makes the sounds heard. Paths are full paths of files that exist.
class AudioDevice {
public:
    enum class Bus { Music, Effects };

    virtual ~AudioDevice() = default;

    virtual void preload(const std::string& path) = 0;
    virtual void play(Bus bus, const std::string& path, bool loop, SoundId id) = 0;
    virtual void stop(SoundId id) = 0;
    virtual void stopAll(Bus bus) = 0;
    virtual void setVolume(Bus bus, float volume) = 0;
    virtual void setPaused(bool paused) = 0;
};

/// The device of a machine that has none.
class SilentAudioDevice : public AudioDevice {
public:
    void preload(const std::string&) override {}
    void play(Bus, const std::string&, bool, SoundId) override {}
    void stop(SoundId) override {}
    void stopAll(Bus) override {}
    void setVolume(Bus, float) override {}
    void setPaused(bool) override {}
};

/// The system's sound output, or a silent device if there is none.
std::unique_ptr<AudioDevice> openAudioDevice();

}  // namespace engine
