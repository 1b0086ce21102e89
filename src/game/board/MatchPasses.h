#pragma once

#include <array>

#include "game/board/Chains.h"

// The five passes of the match search, strongest shape first. Each call scans the grid in index order and claims
// (`IgnoreCheck`) what it finds. The first four stop at one group and mark it with the special that it will leave and
// with the *pull cell* where that appears. A group of anything but a colour has no special, and is only claimed.

namespace veloria {

/// The two blocks of the last swap; either may be null.
using SwappedBlocks = std::array<const BlockSprite*, 2>;

/// A score label that a group has earned.
struct GroupLabel {
    const BlockSprite* at;
    int points;
};

struct Claims {
    bool any = false;
    std::vector<GroupLabel> labels;
};

Claims claimFive(const BlockGrid& blocks, SwappedBlocks swapped);
Claims claimCross(const BlockGrid& blocks, SwappedBlocks swapped);
Claims claimFour(const BlockGrid& blocks, SwappedBlocks swapped);
/// Also lets go of the claims of earlier passes, whose blocks are on their way out by now.
Claims claimSquare(const BlockGrid& blocks, SwappedBlocks swapped);
/// Every run of exactly three.
Claims claimThrees(const BlockGrid& blocks);

}  // namespace veloria
