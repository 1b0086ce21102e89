#include "game/app/SoundSwitches.h"

#include "engine/audio/Audio.h"
#include "game/app/Stores.h"

namespace veloria {

void switchMusic(bool on) {
    constexpr float kMusicVolume = 0.6;
    saveSetting(Setting::Music, on);
    engine::audio().setMusicVolume(on ? kMusicVolume : 0);
}

void switchEffects(bool on) {
    saveSetting(Setting::Effects, on);
    engine::audio().setEffectsVolume(on ? 1 : 0);
}

}  // namespace veloria
