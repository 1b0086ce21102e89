#pragma once

#include <optional>

#include "game/board/BlockState.h"
#include "game/board/BoardState.h"
#include "game/board/Chains.h"

// Which blocks the enemies, the obstacles, the hammers and bonus time may take. Nothing here changes the board. Every
// search by chance is bounded, and gives nothing when it is out of luck or of candidates.

namespace veloria {

/// The steps of a mini monster, by its direction.
inline constexpr Cell kMiniMonsterSteps[] = {kUp, kDown, kLeft, kRight};

/// A block to wear a further layer of ice.
BlockSprite* drawIceTarget(const BoardState& board);
/// A block to turn to stone, or a stone to harden.
BlockSprite* drawStoneTarget(const BoardState& board);
/// A clean tile beside dirty darkness.
tileSprite* drawDarknessTarget(const BoardState& board);

/// The blocks that a monster stirs, in the order of its turn: clockwise from above, or the other way if mirrored.
BlockList monsterRing(const BlockGrid& blocks, const BlockState& monster);
/// Three to five plain blocks.
BlockList drawPharaohTargets(const BlockGrid& blocks);
/// Up to five blocks: specials, and plain ones once it has looked for specials long enough.
BlockList drawNightKingTargets(const BlockGrid& blocks);
/// The direction of a neighbour with which the mini monster may trade places.
std::optional<int> drawMiniMonsterStep(const BlockGrid& blocks, const BlockState& monster);

/// The block that a hammer points at before the player has aimed.
BlockSprite* drawItemTarget(const BlockGrid& blocks);
/// The blocks that the hammer hits beside its target.
BlockList itemArea(const BlockGrid& blocks, int item, const BlockState& target);

/// Whether bonus time may convert the block or set it off.
bool isFreeForBonus(const BlockState& block);
/// A plain block of a colour.
BlockSprite* drawBonusTarget(const BlockGrid& blocks);

}  // namespace veloria
