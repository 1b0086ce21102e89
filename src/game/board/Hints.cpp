// What the board does while the player does nothing.

#include <cstdlib>

#include "game/app/GameApp.h"
#include "game/board/BoardLayer.h"
#include "game/board/HintSearch.h"

namespace veloria {
namespace {

constexpr int kSilentCheckSecond = 2;
constexpr int kHintSecond = 5;

/// With no more blocks than this, no shuffle could make a move.
constexpr int kTooFewToShuffle = 3;

bool isMovedByEnemy(const BlockState& block) {
    return block.getmini_monster_move_count() == 1 || block.getNightKingChagneBlockIngFlg();
}

}  // namespace

void BoardLayer::hintTick() {
    if (app().colourBombInputLock || gameOverFlg || pauseFlg || gameEndFlg || npcMsgFlg || itemModeFlg ||
        shuffleIngFlg || blocks.any(isMovedByEnemy)) {
        return;
    }
    ++idleSeconds;
    if (idleSeconds != kSilentCheckSecond && idleSeconds != kHintSecond) return;
    reshuffleCount = 0;
    if (findHint(idleSeconds == kHintSecond)) shuffle();
}

/// True when the board needs a shuffle.
bool BoardLayer::findHint(bool showHint) {
    idleSeconds = kSilentCheckSecond;
    if (app().colourBombInputLock) return false;
    if (const std::optional<Move> move = findMove(blocks)) {
        if (showHint) {
            for (BlockSprite* block : move->shown) idleAni(block);
        }
        return false;
    }
    if (itemBuyFlg || itemModeFlg || itemRequestFlg) return false;

    // Only a move brings the cat's turn nearer, so without one the refill must not wait for it.
    const auto isEmpty = [this](const tileSprite& tile) { return isVacant(tile.cell()); };
    if (std::exchange(catTurnFlg, false) && tiles.any(isEmpty)) return false;
    return blocks.count(isUsableForHint) > kTooFewToShuffle;
}

bool BoardLayer::mayAnimateIdly() const {
    return !gameOverFlg && !itemModeFlg && !app().colourBombDropLock && !app().colourBombInputLock;
}

void BoardLayer::idleAni(BlockSprite* block) {
    if (!mayAnimateIdly()) return;
    ActionPtr end = call([block] { block->setIidleAniIngFlg(false); });
    // Ice holds a block still: it only ends whatever wobble it had.
    if (block->geticeFlg()) return block->run(sequence(delay(0.01), std::move(end)));
    block->setIidleAniIngFlg(true);
    block->run(sequence(scaleTo(0.2, 1.1, 0.9), scaleTo(0.2, 0.9, 1.1), scaleTo(0.1, 1), std::move(end)));
    block->run(sequence(delay(0.2), jumpBy(0.3, {}, 4), jumpBy(0.2, {}, 2)), ActionTag::kHintHop);
}

void BoardLayer::stopIdleAni(BlockSprite* block) {
    if (!block->getIidleAniIngFlg()) return;
    block->stopJumps();
    block->place({.at = positionOfItem(block->cell()), .scale = 1});
    block->setIidleAniIngFlg(false);
}

/// Shows nothing. It stirs the stream of the spawn picker's rolls, which every stage starts from the same seed.
void BoardLayer::idleTick() {
    if (!mayAnimateIdly()) return;
    const long wholeSeconds = lrand48() % 2;
    const double fraction = static_cast<double>(lrand48()) / 0x80000000u;
    const bool soon = lrand48() % 2 == 0;
    unschedule(&BoardLayer::idleTick);
    schedule(&BoardLayer::idleTick, soon ? 0.1 : wholeSeconds + fraction);
}

}  // namespace veloria
