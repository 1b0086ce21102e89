// The search that every frame runs on a still board, and that keeps a cascade going.

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/board/BoardLayer.h"
#include "game/board/MatchPasses.h"

namespace veloria {
namespace {

// For each pass in one frame; reaching it ends the whole search, threes included.
constexpr int kMaxSweeps = 1000;
constexpr int kLastChainSound = 8;

bool isAnimating(const BlockSprite& block) { return block.actionCount() > 0 && !block.hasAction(ActionTag::kHintHop); }

bool isFalling(const BlockSprite& block) { return !block.isFiller() && block.hasAction(ActionTag::kFall); }

}  // namespace

// Touches come back once no block animates. The touch flag must be set before maySearch reads it.
void BoardLayer::update(float /*seconds*/) {
    if (failPopupFlg) return;
    if (boardBusyFlg) boardBusyFlg = blocks.any(isAnimating);
    touchEnableFlg = !boardBusyFlg;
    if (maySearch()) checkAndRemoveChain();
}

// A claim raises comboSoundFlg, so the next search waits for that flag to drop, which spaces out
// the steps of a cascade.
bool BoardLayer::maySearch() const {
    const bool held = bonusTimeFlg || pauseFlg || npcMsgFlg || shuffleIngFlg || app().colourBombInputLock;
    return dropStartFlg && gameStartFlg && touchEnableFlg && !held && !blockMovingFlg && !comboSoundFlg &&
           isSettled() && !blocks.any(isFalling);
}

void BoardLayer::checkAndRemoveChain() {
    for (BlockSprite* block : blocks) {
        if (block->isKey() && tiles[block->cell()]->getm_keyType() == KeyRole::Exit) collectKey(block);
    }
    // Fives go first, because a cross or a square could use up some of their blocks. Each of these
    // passes claims one group at a time, so it repeats until it finds none.
    for (auto pass : {claimFive, claimCross, claimFour, claimSquare}) {
        for (int sweep = 1;; ++sweep) {
            const Claims claims = pass(blocks, {swapBlockA, swapBlockB});
            announce(claims);
            removeBlock();
            if (!claims.any) break;
            if (sweep == kMaxSweeps) return;
        }
    }
    announce(claimThrees(blocks));
    removeBlock();
}

void BoardLayer::collectKey(BlockSprite* key) {
    forgetBlock(key);
    key->removeGlowEffect();
    key->stopJumps();
    key->place({.at = cellCentre(*key), .z = BoardZ::kFlash, .anchor = {0.5, 0.5}});
    key->run(easeOut(moveBy(0.35, {0, -30}), 2));
    // Spins for 0.3 s and flies for 0.5 s, so the callback comes after 0.8 s, or after 0.5 s
    // upside down.
    key->run(sequence(isUpsideDown() ? delay(0) : rotateBy(0.3, 720), easeIn(moveTo(0.5, missionIconPoint()), 2),
                      call([=, this] { keyMissionFinshCallback(key); })));
    playSound("block_find_ring");
}

void BoardLayer::announce(const Claims& claims) {
    if (claims.any) comboSoundSet();
    for (const GroupLabel& label : claims.labels) showPoints(*label.at, label.points, label.at->getImgIndex());
}

void BoardLayer::showPoints(const BlockSprite& block, int points, int type) {
    matchingScore(block.centre() + Vec2{-1, -2}, points, type);
}

// Claims in quick succession share one sound: only the call that raises the flag plays it, while
// every call restarts the 0.3 s wait.
void BoardLayer::comboSoundSet() {
    if (!std::exchange(comboSoundFlg, true)) comboSoundSetRun();
    unschedule(&BoardLayer::comboSoundClearTick);
    scheduleOnce(&BoardLayer::comboSoundClearTick, 0.3);
}

void BoardLayer::comboSoundSetRun() {
    playSound(fmt::format("match_chain_0{}", matchSoundIndex));
    // The sound climbs by one each time and stays at the last: 7 becomes 8, and 8 stays 8.
    matchSoundIndex = std::min(matchSoundIndex + 1, kLastChainSound);
}

}  // namespace veloria
