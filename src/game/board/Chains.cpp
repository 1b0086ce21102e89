/*
 * Finds groups of blocks with the same face around a given block, as straight lines or as
 * two-by-two squares. The line searches share `walkLine` and differ in the test a neighbour must
 * pass: strict for matches, looser for hints, none for `sameFaceLine`. The starting block is in
 * the result without being tested, so callers must check it themselves. Nothing here changes the
 * board.
 */
#include "game/board/Chains.h"

#include <algorithm>

#include "game/board/BlockSprite.h"

namespace veloria {
namespace {

bool isFreeOfSkills(const BlockState& block) {
    return !block.get_fiveMatchBlockRunSkillIngFlg() && !block.get_SP_ING_Flg();
}

// Claimed blocks are refused, so a block already due for removal cannot extend another group.
bool canLink(const BlockState& block) {
    return isFreeOfSkills(block) && !block.getdontMactingFlg() && !block.isColourBomb() && !block.getIgnoreCheck();
}

BlockList walkLine(const BlockGrid& blocks, BlockSprite* block, Cell axis, bool (*counts)(const BlockState&)) {
    BlockList line{block};
    for (Cell step : {-axis, axis}) {
        // A null entry, another face or a failed test ends this direction. From position 4, with
        // matching blocks at 2, 3 and 5, the list is 4, 3, 2, 5: not in board order, and never
        // empty.
        for (Cell cell = block->cell() + step; BlockSprite* next = blocks[cell]; cell = cell + step) {
            if (next->getImgIndex() != block->getImgIndex() || !counts(*next)) break;
            line.push_back(next);
        }
    }
    return line;
}

bool check4Chain(const BlockGrid& blocks, const BlockSprite* block, Cell offset) {
    const BlockSprite* other = blocks[block->cell() + offset];
    return other && other->getImgIndex() == block->getImgIndex() && canLink(*other);
}

/// One of the four squares around a block, as {row, column} offsets from it.
struct Square {
    std::array<Cell, 3> corners;
    // The eight cells that share an edge with the square; matching blocks there join the group.
    std::array<Cell, 8> touching;
    bool endsSearch;
};

constexpr Square kSquares[] = {
    {{{{0, -1}, {1, 0}, {1, -1}}}, {{{0, -2}, {1, -2}, {2, -1}, {2, 0}, {1, 1}, {0, 1}, {-1, 0}, {-1, -1}}}, true},
    {{{{0, 1}, {1, 0}, {1, 1}}}, {{{0, -1}, {1, -1}, {2, 0}, {2, 1}, {1, 2}, {0, 2}, {-1, 1}, {-1, 0}}}, false},
    {{{{0, -1}, {-1, 0}, {-1, -1}}}, {{{0, -2}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-2, 0}, {-2, -1}, {-1, -2}}}, true},
    {{{{0, 1}, {-1, 0}, {-1, 1}}}, {{{1, 0}, {1, 1}, {0, 2}, {-1, 2}, {-2, 1}, {-2, 0}, {-1, -1}, {0, -1}}}, true},
};

bool liesOnRun(const BlockGrid& blocks, BlockSprite* block) {
    return getColChain(blocks, block).size() >= kShortestRun || getRowChain(blocks, block).size() >= kShortestRun;
}

}  // namespace

BlockList getColChain(const BlockGrid& blocks, BlockSprite* block) {
    return walkLine(blocks, block, kHorizontal, canLink);
}

BlockList getRowChain(const BlockGrid& blocks, BlockSprite* block) {
    return walkLine(blocks, block, kVertical, canLink);
}

// Only blocks busy with a skill break a hint line, so claimed blocks and colour bombs with the
// same face still count here.
BlockList getHintColChain(const BlockGrid& blocks, BlockSprite* block) {
    return walkLine(blocks, block, kHorizontal, isFreeOfSkills);
}

BlockList getHintRowChain(const BlockGrid& blocks, BlockSprite* block) {
    return walkLine(blocks, block, kVertical, isFreeOfSkills);
}

BlockList sameFaceLine(const BlockGrid& blocks, BlockSprite* block, Cell axis) {
    return walkLine(blocks, block, axis, [](const BlockState&) { return true; });
}

BlockList get4Chain(const BlockGrid& blocks, BlockSprite* block) {
    const auto links = [&](Cell offset) { return check4Chain(blocks, block, offset); };
    BlockList found{block};
    // Without a full square the list holds just the block. A square with two matching blocks
    // touching it gives 1 + 3 + 2 = 6.
    for (const Square& square : kSquares) {
        if (!std::ranges::all_of(square.corners, links)) continue;
        for (Cell offset : square.corners) found.push_back(blocks[block->cell() + offset]);
        for (Cell offset : square.touching) {
            if (links(offset)) found.push_back(blocks[block->cell() + offset]);
        }
        // After the second square the search goes on, and a later square can add the same block
        // again, so the size may exceed the number of different blocks.
        if (square.endsSearch) break;
    }
    return found;
}

bool makesMatch(const BlockGrid& blocks, BlockSprite* block) {
    return liesOnRun(blocks, block) || get4Chain(blocks, block).size() >= kSquareSize;
}

bool checkMatching(const BlockGrid& blocks) {
    for (BlockSprite* block : blocks) {
        // These tests cover the starting block, which `walkLine` takes unchecked. Only runs count
        // here: a lone square satisfies `makesMatch` but not this search.
        const bool canMatch = !block->getIgnoreCheck() && !block->getdontMactingFlg() && !block->isFiller();
        if (canMatch && liesOnRun(blocks, block)) return true;
    }
    return false;
}

}  // namespace veloria
