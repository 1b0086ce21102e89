#pragma once

#include <functional>

#include "game/board/BlockSprite.h"
#include "game/board/Chains.h"
#include "game/board/tileSprite.h"

// What the stage's events look like on the board.

namespace veloria {

/// The points of a group, rising from where it stood; `points` are raw.
void floatMatchPoints(Node& layer, Vec2 at, int points);
/// The points of a new special.
void floatBonusPoints(Node& layer, Vec2 at, int points);

/// The glitter of an enemy's magic.
ParticleSystem* sparkle(BlockSprite& block);
/// Writes the count on the block's badge.
void showCount(BlockSprite& block, int count);
/// Hides the badge of a boss that acts, and fades it in again after `wait`.
void hideCountFor(BlockSprite& boss, float wait);

void createIceTileParticle(tileSprite& tile);
void createDarkTileParticle(tileSprite& tile);
/// Lets the tile's darkness melt away, and calls `onEnd` after 3.5 s.
void meltDarkness(tileSprite& tile, std::function<void()> onEnd);

/// Sends a bead that has left the grid to the mission icon, where it is removed.
void flyBead(Node& layer, BlockSprite& bead, Vec2 missionIcon);

/// Marks the blocks that a hammer will hit, in place of those marked before; `tagOf` names the mark of each.
void highlightBlocks(Node& layer, const BlockList& blocks, const std::function<int(const BlockState&)>& tagOf = {});

}  // namespace veloria
