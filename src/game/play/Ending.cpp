// The end of a stage: the wait for the last cascade, the clear, and bonus time.

#include "game/board/Effects.h"
#include "game/play/Banners.h"
#include "game/play/MissionTexts.h"
#include "game/play/PlayLayer.h"
#include "game/play/Targets.h"

namespace veloria {
namespace {

constexpr float kGameOverPollSeconds = 0.5;
constexpr int kPointsPerBonusMove = 50;
constexpr float kBonusStepSeconds = 0.2;
constexpr float kBonusFireGap = 0.3;
constexpr SkillKind kBonusKinds[] = {SkillKind::RowLine, SkillKind::ColumnLine, SkillKind::Bomb};

bool holdsGameOver(const BlockSprite& block) {
    return block.getImovingFlg() || block.isLeaving() || block.actionCount() > 0;
}

bool holdsBonusTime(const BlockSprite& block) {
    return block.getImovingFlg() || block.isLeaving() || block.hasAction(ActionTag::kBonusFire);
}

}  // namespace

void PlayLayer::startGameOver() {
    gameOverFlg = true;
    if (!clearFlg) schedule(&PlayLayer::gameOverTick, kGameOverPollSeconds);
}

void PlayLayer::gameOverTick() {
    if (!blocks.any(holdsGameOver))
        handOver(&PlayLayer::gameOverTick, &PlayLayer::gameOverStartTick, kGameOverPollSeconds);
}

void PlayLayer::gameOverStartTick() {
    if (blocks.any(holdsGameOver))
        return handOver(&PlayLayer::gameOverStartTick, &PlayLayer::gameOverTick, kGameOverPollSeconds);
    if (!runIsWaiting()) handOver(&PlayLayer::gameOverStartTick, &PlayLayer::gameOverStartTick2, 0.1);
}

void PlayLayer::gameOverStartTick2() {
    if (blocks.any(holdsGameOver))
        return handOver(&PlayLayer::gameOverStartTick2, &PlayLayer::gameOverTick, kGameOverPollSeconds);
    if (runIsWaiting()) return;
    unschedule(&PlayLayer::gameOverStartTick2);
    gotoGameFinshEffect();
}

void PlayLayer::gotoGameFinshEffect() {
    if (missionCount == 0) return ClearGame();
    gameEndFlg = true;
    FailGame();
}

/// A clear wins over a loss that is on its way, or even on the screen: a key may land that late.
void PlayLayer::ClearGame() {
    if (clearFlg || leaving) return;  // once per stage
    for (Tick tick : {&PlayLayer::gameOverTick, &PlayLayer::gameOverStartTick, &PlayLayer::gameOverStartTick2}) {
        unschedule(tick);
    }
    dropFailPopup();
    // The pause may have opened while the last object flew. A won stage is not given up, and bonus time would wait.
    removeChild(popup::kPause.tag);
    pauseFlg = false;
    if (itemModeFlg && !itemRequestFlg) closeItemMenu();
    hud.removeTutorialHelp();
    itemBar.removeTutorialRings();
    gameEndFlg = clearFlg = true;
    keepClearSoFar();
    scheduleOnce(&PlayLayer::showFinshAni, 1);
}

void PlayLayer::showFinshAni() {
    playSound("wow");
    finishAniFlg = true;
    showClearBanner(*this, missionTexts(*this).cleared, [this] { showFinshAniCallback(); });
}

void PlayLayer::showFinshAniCallback() {
    if (leaving) return;
    if (movesLeft <= 0) return FinshGame();
    if (shuffleIngFlg) finishShuffle();  // one that gave up
    showBonusTimeBanners(*this, [this] { showFinshAniCallbackEnd(); });
}

void PlayLayer::showFinshAniCallbackEnd() {
    bonusTimeDelay = movesLeft * kBonusFireGap;
    bonusTimeFlg = true;
    schedule(&PlayLayer::checkTurnCountTick, kBonusStepSeconds);
}

void PlayLayer::checkTurnCountTick() {
    if (movesLeft > 0) return spendBonusMove();
    bonusTimeFlg = false;
    for (BlockSprite* block : blocks) {
        if (isFreeForBonus(*block) && block->isSpecial() && !block->hasAction(ActionTag::kBonusFire)) {
            fireInBonusTime(block, 0.2);
        }
    }
    handOver(&PlayLayer::checkTurnCountTick, &PlayLayer::bonusTimeOverTick, 0.1);
}

/// Turns a move into points and a special. The waits are such that all specials are made before the last one fires,
/// and the others follow back to the first.
void PlayLayer::spendBonusMove() {
    hud.showMoves(--movesLeft);
    score += kPointsPerBonusMove;
    AddScoreLabel();

    BlockSprite* block = drawBonusTarget(blocks);
    const std::string sparks = changeBlockStypeParticleFileName(block ? block->getImgIndex() : 0);
    changeBlockSoundCallback(block ? block->getImgIndex() : 1);
    hud.sparkleMoves(sparks);
    if (!block) return;

    const SkillKind kind = kBonusKinds[random_int(0, 2)];
    block->changeStyle(kind);
    block->set_orgSkillBlockIndex(kind);
    addParticles(*this, sparks, block->centre(), BoardZ::kSparkle);
    fireInBonusTime(block, kBonusFireGap + movesLeft * kBonusStepSeconds + bonusTimeDelay);
    bonusTimeDelay -= kBonusFireGap;
}

void PlayLayer::fireInBonusTime(BlockSprite* block, float wait) {
    block->run(after(wait,
                     [=, this] {
                         if (!block->isTaken()) changeBlockIgnoreCallback(block);  // else it goes off anyway
                     }),
               ActionTag::kBonusFire);
}

void PlayLayer::bonusTimeOverTick() {
    if (!blocks.any(holdsBonusTime))
        handOver(&PlayLayer::bonusTimeOverTick, &PlayLayer::bonusTimeOverTick2, kBonusStepSeconds);
}

void PlayLayer::bonusTimeOverTick2() {
    const Tick next = isTurnBusy() || runIsWaiting() ? &PlayLayer::bonusTimeOverTick : &PlayLayer::bonusTimeOverTick3;
    handOver(&PlayLayer::bonusTimeOverTick2, next, kBonusStepSeconds);
}

void PlayLayer::bonusTimeOverTick3() {
    if (isTurnBusy() || runIsWaiting()) {
        return handOver(&PlayLayer::bonusTimeOverTick3, &PlayLayer::bonusTimeOverTick, kBonusStepSeconds);
    }
    unschedule(&PlayLayer::bonusTimeOverTick3);
    FinshGame();
}

/// Waits for an open shop, which may be in the middle of a purchase.
void PlayLayer::FinshGame() {
    if (isShopOpen()) return schedule(&PlayLayer::FinshGame, kBonusStepSeconds);
    saveGameResultData();
}

}  // namespace veloria
