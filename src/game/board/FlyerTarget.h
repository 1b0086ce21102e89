#pragma once

#include "game/board/BoardState.h"

namespace veloria {

/// One try of a flyer's search; most tries find nothing. While the board holds a block that would help the mission
/// (on darkness, in a key's way, iced, a stone), only such a block is taken, and an `impatient` try takes the first.
BlockSprite* findFlyerTarget(const BoardState& board, bool impatient);

}  // namespace veloria
