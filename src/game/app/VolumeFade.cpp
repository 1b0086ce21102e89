/*
 * Fades music or effects through one action template, which the two factories fill with the
 * matching Audio methods. The action reads its starting volume when it starts, sets a blend on
 * each update and may silence the sound when it stops.
 */
#include "game/app/VolumeFade.h"

#include "engine/audio/Audio.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace veloria {
namespace {

using namespace engine;

template <auto getVolume, auto setVolume, auto silence>
class VolumeFade : public Action {
public:
    VolumeFade(float seconds, float volume, bool stopAtEnd) : Action(seconds), to(volume), stopAtEnd(stopAtEnd) {}

private:
    // Read at the start and not in the constructor, so a fade that waits in a sequence sets out
    // from the volume of that moment.
    void start() override { from = (audio().*getVolume)(); }
    // From 0.8 to 0.2, progress 0.5 sets 0.5.
    void update(float progress) override { (audio().*setVolume)(mix(from, to, progress)); }

    void stop() override {
        if (stopAtEnd) (audio().*silence)();
    }

    float from = 0;
    float to;
    bool stopAtEnd;
};

}  // namespace

ActionPtr MusicFade::create(float seconds, float volume, bool stopAtEnd) {
    using Fade = VolumeFade<&Audio::musicVolume, &Audio::setMusicVolume, &Audio::stopMusic>;
    return std::make_unique<Fade>(seconds, volume, stopAtEnd);
}

ActionPtr EffectFade::create(float seconds, float volume, bool stopAtEnd) {
    using Fade = VolumeFade<&Audio::effectsVolume, &Audio::setEffectsVolume, &Audio::stopAllEffects>;
    return std::make_unique<Fade>(seconds, volume, stopAtEnd);
}

void finishMusicFade(Node& layer, float volume) {
    // Without a running fade the volume is left alone.
    if (!layer.hasAction(kMusicFadeTag)) return;
    layer.stopAction(kMusicFadeTag);
    // Set after the stop, so that no later step of the fade can overwrite it.
    audio().setMusicVolume(volume);
}

}  // namespace veloria
