// Choosing a block, and its partner, with one finger.

#include <limits>

#include "game/app/GameApp.h"
#include "game/board/BoardLayer.h"

namespace veloria {
namespace {

constexpr Color kSelectionGlow{128, 255, 0};
constexpr float kTouchReach = 30;
constexpr float kAnyDistance = std::numeric_limits<float>::infinity();

// Half the side of the square around the selected block in which a finger asks for no swap.
constexpr float kTapDeadZone = 14;
// Wider than for a tap: with the finger 20 to the right of the centre and 5 above it, a tap asks
// for a swap but a drag does not yet.
constexpr float kDragDeadZone = 23;

/// Whether the finger has come far enough towards the neighbour that lies `step` from the selected block.
bool reachesNeighbour(Vec2 finger, const BlockSprite& neighbour, Cell step) {
    constexpr float kVerticalSlack = 10;
    if (step == kLeft) return finger.x <= neighbour.x() + neighbour.width() / 2;
    if (step == kRight) return finger.x >= neighbour.x() - neighbour.width() / 2;
    if (step == kDown) return finger.y <= neighbour.y() + neighbour.height() + kVerticalSlack;
    return step == kUp && finger.y >= neighbour.y() - kVerticalSlack;
}

}  // namespace

// More than a test: it drops the selection once the game is over, and it restarts the idle time
// even when the touch is then turned down because the board is still moving. Call it only for a
// real touch.
bool BoardLayer::passesInputGate() {
    if (!gameStartFlg || finishAniFlg || bonusTimeFlg || pauseFlg || gameEndFlg || npcMsgFlg ||
        app().colourBombInputLock || itemBuyFlg || itemRequestFlg || shuffleIngFlg) {
        return false;
    }
    if (gameOverFlg) m_srcBlock = m_destBlock = nullptr;
    if (gameOverFlg || child(BoardTag::kItemShop)) return false;
    idleSeconds = 0;
    return touchEnableFlg && isSettled();
}

// A block that is not fully created, or is still moving, holds up the whole board; fillers do not
// count.
bool BoardLayer::isSettled() const {
    return !blocks.any(
        [](const BlockState& block) { return !block.isFiller() && (!block.getIcreated() || block.getImovingFlg()); });
}

// Items and swaps have different rules: an item may be aimed at a block that cannot move, unless
// the block is closed to items.
bool BoardLayer::isSelectable(const BlockSprite& block) const {
    if (block.isFiller() || block.getImovingFlg() || block.getIgnoreCheck()) return false;
    return itemModeFlg ? !block.getDontUsedItemFlg() : !block.getdontMoveFlg() && !block.getMissionFinshFlg();
}

template <class Test>
BlockSprite* BoardLayer::nearestBlock(Vec2 point, float reach, Test test) const {
    BlockSprite* nearest = nullptr;
    float shortest = kAnyDistance;
    for (Cell cell : kCellsByColumn) {
        BlockSprite* block = blocks[cell];
        if (!block || !test(*block)) continue;
        if (const float gap = distance(point, cellCentre(*block)); gap <= shortest) {
            nearest = block;
            shortest = gap;
        }
    }
    return shortest < reach ? nearest : nullptr;
}

// Needs a selected block. The dead zone is a square, so leaving it along one axis is enough. An
// infinite `reach` lets a quick drag that has shot past the neighbour still find it.
BlockSprite* BoardLayer::partnerAt(Vec2 point, float deadZone, float reach) const {
    const Vec2 offset = point - m_srcBlock->centre();
    if (std::abs(offset.x) < deadZone && std::abs(offset.y) < deadZone) return nullptr;
    return nearestBlock(point, reach, [&](const BlockSprite& block) {
        return block.isSwappable() && reachesNeighbour(point, block, block.cell() - m_srcBlock->cell());
    });
}

bool BoardLayer::onTouchBegan(Vec2 point) {
    if (runTurnIngFlg) {
        if (!itemBuyFlg) refuseTouch(point);  // the last turn stays open under the fail pop-up and its shop
    } else if (passesInputGate()) {
        // The selected block may have been cursed since, or be what a hammer was aimed at.
        const bool maySwap = !itemModeFlg && m_srcBlock && m_srcBlock->isSwappable();
        m_destBlock = maySwap ? partnerAt(point, kTapDeadZone, kTouchReach) : nullptr;
        if (m_destBlock) {
            swapBlock();
        } else if (!itemModeFlg || selectedItem != kShuffleItem) {
            selectAt(point);
        }
    }
    // swapBlock() has turned the flag off by now, so a touch that starts a swap returns false.
    return touchEnableFlg;
}

void BoardLayer::onTouchMoved(Vec2 point) {
    // A swap sets `runTurnIngFlg`, so the rest of the same drag is ignored here and cannot start a
    // second one.
    if (runTurnIngFlg || itemModeFlg || !passesInputGate()) return;
    if (!m_srcBlock || !m_srcBlock->isSwappable()) return;
    m_destBlock = partnerAt(point, kDragDeadZone, kAnyDistance);
    if (m_destBlock) swapBlock();
}

void BoardLayer::onTouchEnded(Vec2 point) {
    if (itemModeFlg || !passesInputGate()) return;
    if (m_srcBlock && blockOfPoint(point) == m_srcBlock) {
        child(BoardTag::kSelectionMarker)->setPosition(m_srcBlock->centre());
    }
}

void BoardLayer::refuseTouch(Vec2 point) {
    selectedIndex = -1;
    BlockSprite* touched = nearestBlock(point, kTouchReach, [this](const BlockSprite& block) {
        return isSelectable(block) && (itemModeFlg || !block.geticeFlg());
    });
    if (!touched) return;
    touched->run(sequence(scaleTo(0.1, 0.7, 1), scaleTo(0.1, 1)));
    playSound("no_match_block");
}

void BoardLayer::selectAt(Vec2 point) {
    // Must come before `m_srcBlock` is cleared, as it takes the scale and glow off the block found
    // there.
    UnSelectedBlock();
    BlockSprite* previous = std::exchange(itemTargetBlock, nullptr);
    m_srcBlock = nullptr;

    BlockSprite* touched =
        nearestBlock(point, kTouchReach, [this](const BlockSprite& block) { return isSelectable(block); });
    BlockSprite* chosen = touched || !itemModeFlg ? touched : previous;  // an item keeps its target after a miss
    if (!chosen) return;
    selectBlock(chosen);
    if (!itemModeFlg) return;
    if (touched) playSound("change_block0");
    selectItemBlock(chosen);
}

// Both pointers are set in either mode, so the swap code and the item code start from the same
// block.
void BoardLayer::selectBlock(BlockSprite* block) {
    m_srcBlock = itemTargetBlock = block;
    selectedIndex = block->cell().index();
    block->addGlowEffect(kSelectionGlow);
}

void BoardLayer::UnSelectedBlock() {
    parkSelection();
    if (!m_srcBlock) return;
    m_srcBlock->setScale(1);
    m_srcBlock->removeGlowEffect();
}

void BoardLayer::parkSelection() {
    selectedIndex = -1;
    for (int tag : {BoardTag::kSelectionMarker, BoardTag::kSelectionRing}) child(tag)->setPosition(kParkingPlace);
}

}  // namespace veloria
