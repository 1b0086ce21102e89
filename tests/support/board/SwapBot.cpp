/*
 * Plays random moves on a board and judges whether it has come to rest properly. swapOnce() draws
 * from the pairs that legalSwaps() finds and sends them to the harness as touches, so the game
 * handles them as player input. isStill() tells whether anything is still under way, and
 * findFault() names the first thing wrong with a board; it is meant for a still one, since blocks
 * in motion count as faults.
 */
#include "support/board/SwapBot.h"

#include "game/app/GameApp.h"

namespace support {

using namespace veloria;

namespace {

bool combines(const BlockState& a, const BlockState& b) {
    // The colour bomb test looks at a only, so callers must ask both ways round.
    return (a.isColourBomb() && !b.isKey() && !b.isBead()) || (a.hasSpecialKind() && b.hasSpecialKind());
}

// The text returned completes the sentence that findFault starts; nullptr means no fault.
const char* faultOf(const BoardLayer& board, const BlockSprite& block) {
    if (board.blocks[block.cell()] != &block) return "names a cell that does not hold it";
    if (block.parent() != &board) return "has no node on the board";
    if (distance(block.position(), board.positionOfItem(block.cell())) > 0.01) return "is off its cell point";
    // Fillers need only hold their cell, have their node and stand in place; the looks and marks
    // below are not asked of them.
    if (block.isFiller()) return nullptr;
    if (!block.isVisible() || block.opacity() != kOpaque) return "cannot be seen";
    if (block.scaleX() != 1 || block.scaleY() != 1) return "is out of shape";
    if (!block.isInPlay() || block.getImovingFlg()) return "is not in play";
    if (block.hasMatchMark() || block.getchangeIngFlg() || block.get_deleteBlockIngFlg()) return "still bears a mark";
    const bool held = block.get_SP_LINE_ING_Flg() || block.get_bumbDieIngFlg() || block.get_SP_END_Flg();
    return held || block.isTaken() ? "is still held by a skill" : nullptr;
}

}  // namespace

Vec2 touchPoint(const BoardLayer& board, Cell cell) {
    // Half a block's width above the cell's point.
    return board.positionOfItem(cell) + Vec2{0, BlockSprite::getContentWidth() / 2};
}

bool isStill(const BoardLayer& board) {
    if (board.runTurnIngFlg || board.shuffleIngFlg || board.gravityPause != 0 || board.blockMovingFlg) return false;
    for (const Ref<Node>& child : board.children()) {
        // Only actions on blocks count; effects and other nodes may go on running.
        if (child->actionCount() > 0 && dynamic_cast<const BlockSprite*>(child.get())) return false;
    }
    return board.dropStartFlg && board.touchEnableFlg;
}

std::string findFault(const BoardLayer& board) {
    if (app().colourBombDropLock || app().colourBombInputLock) return "a colour bomb's lock is still set";
    // Looks for a match across the board, as one left at rest should already have been cleared.
    if (board.checkMatching()) return "a run of three remains";
    for (const BlockSprite* block : board.blocks) {
        if (const char* fault = faultOf(board, *block)) {
            return fmt::format("the block in row {}, column {} {}", block->getRow(), block->getCol(), fault);
        }
    }
    // The loop above goes from the grid to the nodes; this one goes back, to find sprites that the
    // grid no longer holds.
    for (const Ref<Node>& child : board.children()) {
        const auto* block = dynamic_cast<const BlockSprite*>(child.get());
        if (block && board.blocks[block->cell()] != block) return "a block that has left is still on screen";
    }
    return "";
}

std::vector<CellPair> legalSwaps(BoardLayer& board) {
    std::vector<CellPair> swaps;
    for (Cell cell : kCellsByRow) {
        // Right and up alone meet each pair of neighbours once.
        for (Cell step : {kRight, kUp}) {
            BlockSprite* a = board.blocks[cell];
            BlockSprite* b = board.blocks[cell + step];
            if (!a || !b || !a->isSwappable() || !b->isSwappable()) continue;
            // The blocks are exchanged for the test and put back before anything else looks at the
            // board; the second exchange must stay ahead of any exit from the loop body.
            board.blocks.exchange(a, b);
            const bool matches = makesMatch(board.blocks, a) || makesMatch(board.blocks, b);
            board.blocks.exchange(a, b);
            // Combining pairs may be swapped without making a match.
            if (matches || combines(*a, *b) || combines(*b, *a)) swaps.emplace_back(cell, cell + step);
        }
    }
    return swaps;
}

bool SwapBot::swapOnce() {
    const std::vector<CellPair> swaps = legalSwaps(board);
    if (swaps.empty()) return false;
    CellPair cells = swaps[dice.between(0, static_cast<int>(swaps.size()) - 1)];
    // The list has each pair in one direction only, so half of the swaps are turned round.
    if (dice.between(0, 1) == 1) std::swap(cells.first, cells.second);
    swap(cells);
    return true;
}

void SwapBot::swap(CellPair cells) {
    // With a block still selected, the first tap below would act as the second half of an older
    // swap.
    if (board.m_srcBlock) harness.tap(Vec2{screenWidth() / 2, screenHeight() - 1});  // drops the selection
    const Vec2 from = touchPoint(board, cells.first);
    const Vec2 to = touchPoint(board, cells.second);
    if (dice.between(0, 1) == 0) return harness.drag(from, to);
    harness.tap(from);
    harness.tap(to);
}

void SwapBot::fidget() {
    const Vec2 from = touchPoint(board, kCellsByRow[dice.between(0, kCellCount - 1)]);
    // Up to 40 units each way, so the drag may stay within the block or leave it. Braces fix the
    // order of the two draws, x before y, so equal dice give equal drags.
    harness.drag(from, from + Vec2{dice.between(-40, 40), dice.between(-40, 40)}, 2);
}

}  // namespace support
