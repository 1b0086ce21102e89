/*
 * Looks for a hint move by trying neighbouring pairs of usable blocks. The search works through a
 * table of passes, strongest goal first, and each pass scans the board until one pair yields a
 * large enough group. Pairs with a special are judged by the partner alone; for runs and squares
 * the swap is made in the grid, measured and undone.
 */
#include "game/board/HintSearch.h"

#include "game/board/BlockSprite.h"

namespace veloria {
namespace {

enum class Goal { ColourBombPartner, SpecialPartner, Run, Square };

struct Pass {
    bool specialMover;
    Goal goal;
    std::size_t size = 2;
    std::array<Cell, 4> neighbours{kLeft, kRight, kDown, kUp};
};

// The order is the ranking: a run of five anywhere beats a run of four in the first cell scanned.
// The default size of 2 fits the pair that groupOfMove returns for partner goals, and its empty
// list fails it.
constexpr Pass kPasses[] = {
    {true, Goal::ColourBombPartner},
    {false, Goal::ColourBombPartner},
    {true, Goal::SpecialPartner},
    {false, Goal::Run, 5},
    {true, Goal::Run, 3},
    {false, Goal::Run, 4},
    {false, Goal::Square, 4, {kLeft, kRight, kUp, kDown}},
    {false, Goal::Run, 3},
};

/// What the mover would line up in its partner's cell.
BlockList trialSwap(BlockGrid& blocks, const Pass& pass, BlockSprite* mover, BlockSprite* partner) {
    blocks.exchange(mover, partner);
    BlockList group = pass.goal == Goal::Square ? get4Chain(blocks, mover) : getHintColChain(blocks, mover);
    if (pass.goal == Goal::Run && group.size() < pass.size) group = getHintRowChain(blocks, mover);
    // The group holds pointers to blocks, not cells, so it outlasts the undoing of the swap.
    blocks.exchange(mover, partner);
    return group;
}

BlockList groupOfMove(BlockGrid& blocks, const Pass& pass, BlockSprite* mover, BlockSprite* partner) {
    if (pass.goal == Goal::Run || pass.goal == Goal::Square) return trialSwap(blocks, pass, mover, partner);
    const bool combines = pass.goal == Goal::ColourBombPartner ? partner->isColourBomb() : partner->isSpecial();
    return combines ? BlockList{partner, mover} : BlockList{};
}

std::optional<Move> runPass(BlockGrid& blocks, const Pass& pass) {
    for (Cell cell : kCellsByColumn) {
        BlockSprite* mover = blocks[cell];
        if (!mover || !isUsableForHint(*mover) || (pass.specialMover && !mover->isSpecial())) continue;
        for (Cell step : pass.neighbours) {
            BlockSprite* partner = blocks[cell + step];
            if (!partner || !isUsableForHint(*partner)) continue;
            BlockList group = groupOfMove(blocks, pass, mover, partner);
            if (group.size() >= pass.size) return Move{mover, partner, std::move(group)};
        }
    }
    return std::nullopt;
}

}  // namespace

// findHint also counts blocks by this test to decide on a shuffle.
bool isUsableForHint(const BlockSprite& block) {
    return block.isInPlay() && !block.getdontMactingFlg() && !block.geticeFlg();
}

std::optional<Move> findMove(BlockGrid& blocks) {
    for (const Pass& pass : kPasses) {
        if (auto move = runPass(blocks, pass)) return move;
    }
    return std::nullopt;
}

}  // namespace veloria
