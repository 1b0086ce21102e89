#pragma once

#include "engine/action/Action.h"

// Actions, for any node, that take a volume in a straight line from where it stands to `volume`. With `stopAtEnd`
// the sound stops when the action does, even if that is early.

namespace veloria {

struct MusicFade {
    static engine::ActionPtr create(float seconds, float volume, bool stopAtEnd);
};

struct EffectFade {
    static engine::ActionPtr create(float seconds, float volume, bool stopAtEnd);
};

/// For the music fade that a scene runs on its layer.
inline constexpr int kMusicFadeTag = 1;

/// Cuts that fade short at `volume`, if it still runs: it would overrule the player's music switch.
void finishMusicFade(engine::Node& layer, float volume);

}  // namespace veloria
