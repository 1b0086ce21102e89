#pragma once

#include "game/board/StageDocument.h"

namespace veloria {

/// Draws the input code of a new block: a random slot, accepted with its weight. A key counts only when
/// `keyAllowed`. Gives colour 0 when a thousand tries accept nothing.
int pickSpawnCode(const SpawnWeights& weights, bool keyAllowed);

}  // namespace veloria
