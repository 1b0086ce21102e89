/*
 * Plays sounds through SDL_mixer, or silently if the audio system or the output cannot be opened.
 * openAudioDevice() opens both before it makes a MixerDevice, whose destructor closes them again.
 * Voice 0 carries the music and the others the effects, which is how calls for a bus find their
 * voices. Sounds are decoded at first use and kept until the device goes.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Decoder.h"

namespace engine {
namespace {

constexpr int kBufferSamples = 1024;
constexpr int kVoices = 32;
/// The other voices are for effects.
constexpr int kMusicVoice = 0;
constexpr int kEveryVoice = -1;
constexpr int kAnyFreeVoice = -1;

/// Plays through SDL's mixer, which has been opened. Music is a sound like any other, decoded whole.
class MixerDevice : public AudioDevice {
public:
    MixerDevice() {
        Mix_AllocateChannels(kVoices);
        // Keeps the music voice out of the search for a free one, so that an effect cannot take
        // it.
        Mix_ReserveChannels(kMusicVoice + 1);
    }

    ~MixerDevice() override {
        // The chunks must go while the mixer is still open, because freeing one also halts the
        // voices that play it.
        sounds_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preload(const std::string& path) override { load(path); }

    void play(Bus bus, const std::string& path, bool loop, SoundId id) override {
        Mix_Chunk* chunk = load(path);
        if (!chunk) return;
        // New music replaces the old on its voice. An effect that finds no free voice is dropped,
        // and the result is -1.
        const int voice = Mix_PlayChannel(bus == Bus::Music ? kMusicVoice : kAnyFreeVoice, chunk, loop ? -1 : 0);
        if (voice >= 0) playing_[voice] = id;
    }

    void stop(SoundId id) override {
        for (int voice = 0; voice < kVoices; ++voice) {
            // A voice keeps its id after its sound has ended, and halting it then does nothing.
            // Unused voices hold 0, which therefore must not match.
            if (id != 0 && playing_[voice] == id) Mix_HaltChannel(voice);
        }
    }

    void stopAll(Bus bus) override { forEachVoice(bus, Mix_HaltChannel); }

    void setVolume(Bus bus, float volume) override {
        // A volume of 0.5 becomes 64 of MIX_MAX_VOLUME's 128.
        forEachVoice(bus,
                     [=](int voice) { Mix_Volume(voice, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME))); });
    }

    void setPaused(bool paused) override { paused ? Mix_Pause(kEveryVoice) : Mix_Resume(kEveryVoice); }

private:
    // The chunk points into `samples` without owning them. Members are destroyed in reverse order,
    // so the chunk goes first; keep `samples` declared above it.
    struct Sound {
        std::vector<std::int16_t> samples;
        std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk{nullptr, Mix_FreeChunk};
    };

    static void forEachVoice(Bus bus, auto action) {
        for (int voice = 0; voice < kVoices; ++voice) {
            if ((voice == kMusicVoice) == (bus == Bus::Music)) action(voice);
        }
    }

    /// Null for a file that is no sound.
    Mix_Chunk* load(const std::string& path) {
        // A file that failed stays in the map with a null chunk, so it is not decoded again at
        // each play.
        const auto [entry, isNew] = sounds_.try_emplace(path);
        auto& [samples, chunk] = entry->second;
        if (isNew) samples = decodeSound(path);
        if (isNew && !samples.empty()) {
            // The mixer takes these bytes as they are, so they must already have the format that
            // the output was opened with. Entries of a std::map do not move, which keeps the
            // pointer valid.
            chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                          static_cast<Uint32>(samples.size() * sizeof samples[0])));
        }
        return chunk.get();
    }

    std::map<std::string, Sound> sounds_;
    std::array<SoundId, kVoices> playing_{};
};

}  // namespace

std::unique_ptr<AudioDevice> openAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // Allowing no changes (the last 0) makes SDL convert for the hardware, so the mixer keeps
        // the format of decodeSound().
        if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kSoundChannels, kBufferSamples, nullptr, 0) == 0) {
            return std::make_unique<MixerDevice>();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
