/*
 * Stores a sound switch and sets the matching volume from the app's flag.
 */
#include "game/app/SoundSwitches.h"

#include "engine/audio/Audio.h"
#include "game/app/GameApp.h"
#include "game/app/Stores.h"

namespace veloria {

void applyMusicSwitch() { audio().setMusicVolume(app().musicOn ? kMenuMusicVolume : 0); }

void applyEffectsSwitch() { audio().setEffectsVolume(app().effectsOn ? 1 : 0); }

void switchMusic(bool on) {
    // This also sets the flag that applyMusicSwitch() reads, so it must come first.
    saveSetting(Setting::Music, on);
    applyMusicSwitch();
}

void switchEffects(bool on) {
    saveSetting(Setting::Effects, on);
    applyEffectsSwitch();
}

}  // namespace veloria
