#pragma once

#include <optional>

#include "game/board/Chains.h"

namespace veloria {

/// A swap that the board would accept.
struct Move {
    BlockSprite* mover;
    BlockSprite* partner;
    BlockList shown;  ///< the blocks that a hint wobbles
};

/// Whether the search may move this block: it is in play, can match and is free of ice.
bool isUsableForHint(const BlockSprite& block);

/// The first move of the strongest kind, from two specials down to a plain line of three. Trial swaps are made in
/// the grid and undone before it returns.
std::optional<Move> findMove(BlockGrid& blocks);

}  // namespace veloria
