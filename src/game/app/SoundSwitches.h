#pragma once

// The player's two sound switches, which the settings and the pause both offer. Each is stored and heard at once.

namespace veloria {

/// Music that is switched off plays on silently.
void switchMusic(bool on);
void switchEffects(bool on);

}  // namespace veloria
