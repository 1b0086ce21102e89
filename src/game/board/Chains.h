#pragma once

#include <vector>

#include "game/board/Grid.h"

// Which blocks line up with a given one. Nothing here changes the grid. Every list begins with the block itself,
// whatever its state; a line goes on with the blocks towards the lower index, nearest first, then the higher.

namespace veloria {

using BlockList = std::vector<BlockSprite*>;

/// The direction of a line, as the step towards its higher index.
constexpr Cell kHorizontal = kRight;
constexpr Cell kVertical = kUp;

/// The fewest blocks that match: in a line, and in the list of a square.
constexpr std::size_t kShortestRun = 3;
constexpr std::size_t kSquareSize = 4;

/// The horizontal run through a block: its face code, over blocks that can match and are free to.
BlockList getColChain(const BlockGrid& blocks, BlockSprite* block);

/// The vertical run through a block.
BlockList getRowChain(const BlockGrid& blocks, BlockSprite* block);

/// The runs as the hint search sees them: only a skill at work breaks one.
BlockList getHintColChain(const BlockGrid& blocks, BlockSprite* block);
BlockList getHintRowChain(const BlockGrid& blocks, BlockSprite* block);

/// The unbroken line of the block's face code along `axis`, whatever state those blocks are in.
BlockList sameFaceLine(const BlockGrid& blocks, BlockSprite* block, Cell axis);

/// The 2 x 2 square through a block with the matching blocks that touch it, or the block alone when there is none.
/// Where two squares count, their blocks are listed twice.
BlockList get4Chain(const BlockGrid& blocks, BlockSprite* block);

/// Whether the block lies on a run of three or in a square.
bool makesMatch(const BlockGrid& blocks, BlockSprite* block);

/// Whether a run of three or more waits anywhere on the board. Squares do not count.
bool checkMatching(const BlockGrid& blocks);

}  // namespace veloria
