#pragma once

// The player's two sound switches, which the settings and the pause both offer. Each is stored and heard at once.

namespace veloria {

/// Of the music everywhere but in a stage.
inline constexpr float kMenuMusicVolume = 0.6f;

/// Set the volumes by the switches as they stand.
void applyMusicSwitch();
void applyEffectsSwitch();

/// Music that is switched off plays on silently.
void switchMusic(bool on);
void switchEffects(bool on);

}  // namespace veloria
