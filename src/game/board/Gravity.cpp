// Every frame blocks fall, slide round obstacles and enter through the spawn cells; in an upside-down stage they
// rise. The grid changes at once and the blocks follow on screen.

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/board/BoardLayer.h"

namespace veloria {
namespace {

constexpr float kBaseSeconds = 0.07;  ///< of every move, on top of the time for its distance
constexpr float kSecondsPerRow = 0.06;
constexpr float kSecondsPerDroppedRow = 0.05;
constexpr float kSlideDownSeconds = 0.04;
constexpr float kSlideUpSeconds = 0.05;
constexpr float kLandingLead = 0.01;  ///< a block counts as landed this long before it arrives

bool isAtRest(const BlockState& block) {
    return !block.isFixed() && block.getIcreated() && !block.getImovingFlg() && !block.getMissionFinshFlg();
}

bool canFall(const BlockState& block) {
    const bool isTickingBomb = block.get_SP_ING_Flg() && block.get_bumbTypeFlg();
    return isAtRest(block) && !block.get_SP_LINE_ING_Flg() && (!block.getIgnoreCheck() || isTickingBomb);
}

bool canSlide(const BlockSprite* block) {
    return block && isAtRest(*block) && !block->getIgnoreCheck() && !block->get_SP_ING_Flg();
}

/// Rising blocks overtake those that are about to go.
bool isOvertaken(const BlockState& block) {
    return block.getMissionFinshFlg() || (block.getIgnoreCheck() && !block.get_SP_ING_Flg());
}

bool holdsGravity(const BlockState& block) {
    return block.getchangeIngFlg() || block.get_fiveMatchBlockRunSkillIngFlg();
}

/// The first cell from `cell` on, going by `step`, for which `test` holds; off the board when there is none.
template <class Test>
Cell firstCell(Cell cell, Cell step, Test test) {
    while (cell.onBoard() && !test(cell)) cell = cell + step;
    return cell;
}

}  // namespace

void BoardLayer::pauseGravity(int ticks) { gravityPause = std::max(gravityPause, ticks); }

void BoardLayer::moveBlockStartTick() {
    if (gravityPause == 0) return;
    unschedule(&BoardLayer::moveBlock);
    if (--gravityPause == 0) schedule(&BoardLayer::moveBlock);
}

void BoardLayer::moveBlock() {
    const bool locked = app().colourBombDropLock;
    if (!locked && (pauseFlg || npcMsgFlg)) return;
    blockMovingFlg = locked || shuffleIngFlg || itemModeFlg || blocks.any(holdsGravity);
    if (blockMovingFlg) return;

    if (!isUpsideDown()) {
        fallStraight();
        slideDown();
        if (!catTurnFlg) refillFromAbove();
    } else if (riseStraight()) {
        refillFromBelow();
        slideUp();
    }
}

void BoardLayer::fallStraight() {
    for (Cell cell : kCellsByColumn) {
        if (!isVacant(cell)) continue;
        BlockSprite* block = blocks[firstCell(cell, kUp, [this](Cell above) { return blocks[above]; })];
        if (block && canFall(*block)) moveBlockTypeA(block, cell, block->getRow() - cell.row, kSecondsPerRow);
    }
}

/// Whether an empty cell can expect a block from straight above.
bool BoardLayer::isFedFromAbove(Cell cell) const {
    constexpr int kTopRow = boardHeight - 1;
    for (; cell.onBoard(); cell = cell + kUp) {
        const BlockSprite* block = blocks[cell];
        if (block && block->isFixed()) {
            // A boss or a cursed block on a spawn cell holds the column below it against slides.
            return cell.row != kTopRow && isSpawnCell(cell) && !block->getdontMoveFlg() && !block->geticeFlg();
        }
        if (isSpawnCell(cell)) return true;
    }
    return blocks[{kTopRow, cell.col}] != nullptr;
}

void BoardLayer::slideDown() {
    Cell firstSide = kLeft;
    for (Cell cell : kCellsByRow) {
        if (!isVacant(cell) || isFedFromAbove(cell)) continue;
        for (Cell side : {firstSide, -firstSide}) {
            BlockSprite* block = blocks[cell + kUp + side];
            if (!canSlide(block) || block->get_SP_LINE_ING_Flg()) continue;
            moveBlockTypeB(block, cell);
            firstSide = -firstSide;
            break;
        }
    }
}

void BoardLayer::refillFromAbove() {
    for (int col = 0; col < boardWidth; ++col) {
        int stacked = 0;
        for (Cell cell{0, col}; cell.onBoard(); cell = cell + kUp) {
            if (!isVacant(cell)) continue;
            const Cell spawn = firstCell(cell, kUp, [this](Cell above) { return isSpawnCell(above) || blocks[above]; });
            if (!isVacant(spawn)) continue;
            BlockSprite* block = New_createAndDropBlock(spawn, cell, stacked++);
            moveBlockTypeA(block, cell, stacked + spawn.row - cell.row, kSecondsPerDroppedRow);
        }
    }
}

/// False when a block that has yet to appear holds up the whole step.
bool BoardLayer::riseStraight() {
    const auto stopsScan = [this](Cell below) { return blocks[below] && !isOvertaken(*blocks[below]); };
    for (int col = 0; col < boardWidth; ++col) {
        for (Cell cell{boardHeight - 1, col}; cell.onBoard(); cell = cell + kDown) {
            if (!isVacant(cell)) continue;
            BlockSprite* block = blocks[firstCell(cell, kDown, stopsScan)];
            if (!block || block->getImovingFlg() || block->isFixed()) continue;
            if (!block->getIcreated()) {
                blockMovingFlg = true;
                return false;
            }
            moveBlockTypeA(block, cell, cell.row - block->getRow(), kSecondsPerRow);
        }
    }
    return true;
}

void BoardLayer::refillFromBelow() {
    for (int col = 0; col < boardWidth; ++col) {
        int stacked = 0;
        for (Cell cell{boardHeight - 1, col}; cell.onBoard(); cell = cell + kDown) {
            if (!isVacant(cell) || !isSpawnCell(cell)) continue;
            BlockSprite* block = New_createAndDropBlock(cell, cell, stacked++);
            moveBlockTypeA(block, cell, stacked, kSecondsPerRow);
            cell = cell + kDown;  // the new block rises through this one
        }
    }
}

/// One slide a frame at most.
void BoardLayer::slideUp() {
    for (Cell cell : kCellsByRow) {
        if (!isVacant(cell)) continue;
        for (Cell side : {kLeft, kRight}) {
            if (BlockSprite* block = blocks[cell + kDown + side]; canSlide(block)) return moveBlockTypeB(block, cell);
        }
    }
}

/// Makes the block of `target` and stands it outside its spawn cell, behind the `stackIndex` that wait there already.
BlockSprite* BoardLayer::New_createAndDropBlock(Cell spawn, Cell target, int stackIndex) {
    BlockSprite* block = addBlock(target, mappingBlockIndex(spawn), BoardZ::kTile);
    const float lead = (stackIndex + 1) * block->height();
    block->setPosition(positionOfItem(spawn) + Vec2{0, isUpsideDown() ? -lead : lead});
    return block;
}

/// The straight move.
void BoardLayer::moveBlockTypeA(BlockSprite* block, Cell to, int rows, float secondsPerRow) {
    sendBlock(block, to, kBaseSeconds + rows * secondsPerRow);
}

/// The diagonal move.
void BoardLayer::moveBlockTypeB(BlockSprite* block, Cell to) {
    sendBlock(block, to, kBaseSeconds + (isUpsideDown() ? kSlideUpSeconds : kSlideDownSeconds));
}

void BoardLayer::sendBlock(BlockSprite* block, Cell to, float seconds) {
    blocks.move(block, to);
    blockMovingFlg = true;
    idleSeconds = 0;
    block->setIidleAniIngFlg(false);
    block->setImovingFlg(true);
    block->stopJumps();
    block->stopAction(ActionTag::kFall);
    block->stopAction(ActionTag::kLanding);

    block->run(moveTo(seconds, positionOfItem(to)), ActionTag::kFall);
    block->run(after(seconds - kLandingLead, [=, this] { movingEndCallbackB(block); }), ActionTag::kLanding);
}

void BoardLayer::movingEndCallbackB(BlockSprite* block) {
    block->setImovingFlg(false);
    block->setIcreated(true);
    block->setScale(1);
    block->run(
        isUpsideDown() ? jumpBy(0.27, {}, -2) : sequence(scaleTo(0.1, 1, 0.85), scaleTo(0.1, 1, 1.1), scaleTo(0.1, 1)),
        ActionTag::kJolt);
}

}  // namespace veloria
