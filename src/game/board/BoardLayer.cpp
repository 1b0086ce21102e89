/*
 * Sets up the stage's board, starts its timers and handles blocks entering and leaving the grid.
 * New blocks pass through `addBlock`, which counts and numbers them and stores them in `blocks`.
 * Leaving blocks pass through `forgetBlock`, which clears the pointers that the selection and the
 * last swap share with other code. `initBoard` must come before `goNPCMent`, since the ticks work
 * on the grids it builds.
 */
#include "game/board/BoardLayer.h"

#include <cstdlib>

#include "game/app/GameApp.h"
#include "game/board/SpawnPicker.h"

namespace veloria {

void BoardLayer::initBoard() {
    srand48(0);
    // A stage that was given up in the middle of a colour bomb has left these set.
    app().colourBombDropLock = false;
    app().colourBombInputLock = false;

    // The width must be known first: `boardOrigin`, and through it `positionOfItem`, depend on it
    // when the markers and cells are placed below.
    cellWidth = BlockSprite::getContentWidth();
    // Cells lie one point apart, so nine cells have eight gaps: with a cell width of 34 the board
    // is 306 + 8 = 314 points wide. Dividing by 1.75 rather than 2 sets it below the middle.
    boardOrigin = {(screenWidth() - boardWidth * cellWidth - (boardWidth - 1)) / 2,
                   screenHeight() / 2 - boardWidth * cellWidth / 1.75};
    addSelectionMarkers();
    initMatrix();
    listenForTouches({.began = [this](const Touch& touch) { return onTouchBegan(touch.location); },
                      .moved = [this](const Touch& touch) { onTouchMoved(touch.location); },
                      .ended = [this](const Touch& touch) { onTouchEnded(touch.location); }});
}

void BoardLayer::goNPCMent() {
    gameStartFlg = true;
    gravityPause = 0;
    schedule(&BoardLayer::moveBlock);
    schedule(&BoardLayer::moveBlockStartTick, 0.01);
    schedule(&BoardLayer::idleTick, 1);
    schedule(&BoardLayer::hintTick, 1);
    scheduleUpdate();
    scheduleOnce(&BoardLayer::dropStartTick, 1);
}

Vec2 BoardLayer::positionOfItem(Cell cell) const {
    // The column gives x and the row gives y. With a cell width of 34, row 2 and column 3 lie
    // (105, 70) + (17, 17) from the origin.
    return boardOrigin + Vec2{cell.col, cell.row} * (cellWidth + 1) + Vec2{cellWidth, cellWidth} / 2;
}

Vec2 BoardLayer::cellCentre(const BlockSprite& block) const {
    return positionOfItem(block.cell()) + Vec2{0, block.height() / 2};
}

BlockSprite* BoardLayer::blockOfPoint(Vec2 point) const {
    return blocks.find([point](const BlockSprite& block) { return block.boundingBox().contains(point); });
}

int BoardLayer::countDirtyDarkness() const {
    return tiles.count([](const tileSprite& tile) { return tile.liveDarkness() == TileKind::DirtyDarkness; });
}

int BoardLayer::mappingBlockIndex(Cell cell) const {
    // With a total of 5, a board limit of 2, one key on the board and two collected, another is
    // due, as 3 < 5 and 1 < 2.
    const bool keyIsDue = keysOnBoard + keysCollected < maxKeyTotal && keysOnBoard < maxKeyOnBoard;
    const bool keyMayEnter = tiles[cell] && tiles[cell]->getm_keyType() == KeyRole::Entry;
    return pickSpawnCode(objectProbability, boardReadyFlg && keyIsDue && keyMayEnter);
}

BlockSprite* BoardLayer::addBlock(Cell cell, int code, int z) {
    const int colour = isColour(code - BlockCode::kDecayed) ? code - BlockCode::kDecayed : code;
    // The colour test comes first because only a colour may index `colourMatchBonus`; a decayed
    // colour has been reduced to its plain one above.
    const bool noBonus = !isColour(colour) || colourMatchBonus[colour] == 0;
    if (code == BlockCode::kKey) ++keysOnBoard;
    if (code == BlockCode::kBead) ++beadsCreated;
    if (isCatCode(code)) catTurnFlg = catStageFlg = true;

    BlockSprite* block = add(BlockSprite::create(cell.row, cell.col, code, noBonus, stageType),
                             {.at = positionOfItem(cell), .z = z, .anchor = kBottomCentre});
    block->setuID(nextBlockUid++);
    blocks.put(block);
    return block;
}

BlockSprite* BoardLayer::createNewBlock(Cell cell, int code) {
    // This precedes the early return, so even an empty cell's code restarts the idle count.
    idleSeconds = 0;
    if (code == BlockCode::kHole || code == BlockCode::kNoBlock) return nullptr;
    BlockSprite* block =
        addBlock(cell, code == BlockCode::kRandomBlock ? mappingBlockIndex(cell) : code, BoardZ::kBlock);
    block->setImovingFlg(false);
    block->setIcreated(true);
    return block;
}

void BoardLayer::setCreateIcePostion(Cell cell, int layers) {
    BlockSprite* block = blocks[cell];
    if (layers != 0 && block && !block->isFiller()) block->freeze(layers);
}

void BoardLayer::forgetBlock(BlockSprite* block) {
    if (block == m_srcBlock) parkSelection();
    // One block can fill several of these roles, so the loop goes through them all.
    // `parkSelection` runs before it, while `m_srcBlock` is still set.
    for (BlockSprite** reference : {&m_srcBlock, &m_destBlock, &itemTargetBlock, &swapBlockA, &swapBlockB}) {
        if (*reference == block) *reference = nullptr;
    }
    blocks.erase(block);
}

void BoardLayer::discardBlock(BlockSprite* block) {
    // Forget first: removing the node can free the block, and the grid and selection would then
    // hold a dangling pointer.
    forgetBlock(block);
    block->removeFromParent();
}

}  // namespace veloria
