// A turn: the move is spent, the board settles, and then the stage takes its own steps.

#include <algorithm>

#include "game/app/Totals.h"
#include "game/play/Banners.h"
#include "game/play/PlayEffects.h"
#include "game/play/PlayLayer.h"
#include "game/play/Targets.h"

namespace veloria {
namespace {

constexpr float kTurnPollSeconds = 0.2;

/// The properties of a kind of block that acts every few turns.
struct Countdown {
    bool (BlockState::*applies)() const;
    int (BlockState::*now)() const;
    void (BlockState::*setNow)(int);
    int (BlockState::*start)() const;
};

constexpr Countdown kMonsters{&BlockState::getMonsterFlg, &BlockState::getMonsterNowCount,
                              &BlockState::setMonsterNowCount, &BlockState::getMonsterDefaultCount};
constexpr Countdown kNightKings{&BlockState::getNightKingFlg, &BlockState::getNightKingNowCount,
                                &BlockState::setNightKingNowCount, &BlockState::getNightKingDefaultCount};
constexpr Countdown kPharaohs{&BlockState::getPharaohFlg, &BlockState::getPharaohNowCount,
                              &BlockState::setPharaohNowCount, &BlockState::getPharaohDefaultCount};
constexpr Countdown kCats{&BlockState::get_catBlockFlg, &BlockState::get_catCount, &BlockState::set_catCount,
                          &BlockState::get_catMaxCount};

/// Counts a turn for every block of that kind. Those whose count has run out start anew, and are returned.
BlockList countDown(const BlockGrid& blocks, const Countdown& kind) {
    BlockList due;
    for (BlockSprite* block : blocks) {
        if (!(block->*kind.applies)()) continue;
        int count = (block->*kind.now)() - 1;
        if (count <= 0) {
            count = (block->*kind.start)();
            due.push_back(block);
        }
        (block->*kind.setNow)(count);
        showCount(*block, count);
    }
    return due;
}

/// Each cursed block has three chances in four to get its colour back.
void liftCurses(const BlockGrid& blocks) {
    for (BlockSprite* block : blocks) {
        if (!block->getPharaohChangeBlockFlg() || random_int(0, 3) == 0) continue;
        block->setColor(kWhite);
        block->setPharaohChangeBlockFlg(false);
        block->setImgIndex(block->getPharaohImageIndex());
        sparkle(*block);
    }
}

}  // namespace

void PlayLayer::TurnOffSwapBlock() {
    movesLeft = std::max(addHeld(movesLeft, -1), 0);
    hud.showMoves(movesLeft);
    if (movesLeft == 0) return startGameOver();
    handOver(&PlayLayer::TurnEndTick2, &PlayLayer::TurnEndTick, kTurnPollSeconds);
}

/// A mission object on its way at the first busy block also closes the input, until the update finds all still.
bool PlayLayer::isTurnBusy() {
    const BlockSprite* busy =
        blocks.find([](const BlockSprite& block) { return block.actionCount() > 0 || block.isLeaving(); });
    if (busy && busy->getMissionFinshFlg()) boardBusyFlg = true;
    return busy != nullptr;
}

void PlayLayer::TurnEndTick() {
    if (!isTurnBusy() && !runIsWaiting()) handOver(&PlayLayer::TurnEndTick, &PlayLayer::TurnEndTick2, kTurnPollSeconds);
}

void PlayLayer::TurnEndTick2() {
    if (isTurnBusy() || pauseFlg || gameEndFlg || shuffleIngFlg) {
        return handOver(&PlayLayer::TurnEndTick2, &PlayLayer::TurnEndTick, kTurnPollSeconds / 2);
    }
    if (runIsWaiting()) return;
    unschedule(&PlayLayer::TurnEndTick2);
    endTurn();
}

void PlayLayer::endTurn() {
    ++turnCount;
    growObstacles();
    spreadDarkness();
    runBosses();
    runCats();
    runMiniMonsters();
    runTimeBombs();
    showPraise(*this, std::exchange(turnRemoveCount, 0));
    runTurnIngFlg = false;
    // The next update would close the input for what was just set moving, but a touch could come before it.
    boardBusyFlg = true;
    touchEnableFlg = false;
}

void PlayLayer::growObstacles() {
    const auto isDue = [this](int period) { return period != 0 && turnCount % period == 0; };
    const int stones = blocks.count([](const BlockState& block) { return block.get_stoneHp() != 0; });
    const int iced = blocks.count([](const BlockState& block) { return block.get_iceHp() != 0; });
    if (stones < maxStone && isDue(stonePeriod)) {
        playSound("block_add_stone");
        createStoneBlock();
    }
    if (iced < maxIce && isDue(icePeriod)) {
        playSound("block_add_ice");
        createIceBlock();
    }
}

/// Dirty darkness grows by a tile in every turn that cleared none of it.
void PlayLayer::spreadDarkness() {
    if (darkTilesAtTurnStart == 0 || countDirtyDarkness() != darkTilesAtTurnStart) return;
    tileSprite* tile = drawDarknessTarget(*this);
    if (!tile) return;
    createDarkTileParticle(*tile);
    createDarkTile(tile);
    playSound("block_add_dark");
    blocks[tile->cell()]->addDarkEffect();
}

void PlayLayer::runBosses() {
    for (BlockSprite* monster : countDown(blocks, kMonsters)) shuffleMonster(monster);
    for (BlockSprite* king : countDown(blocks, kNightKings)) nightKingSkill(king);
    liftCurses(blocks);
    for (BlockSprite* pharaoh : countDown(blocks, kPharaohs)) {
        PharaohSkill(pharaoh);
        playSound("ghost");
    }
}

void PlayLayer::runCats() {
    for (BlockSprite* cat : countDown(blocks, kCats)) {
        catTurnFlg = false;
        sparkle(*cat);
        playSound("ghost");
    }
}

void PlayLayer::runTimeBombs() {
    for (BlockSprite* bomb : blocks) {
        if (!bomb->get_bumbBlockFlg() || bomb->geticeFlg()) continue;
        bomb->set_BumbCount(std::max(bomb->get_BumbCount() - 1, 0));
        showCount(*bomb, bomb->get_BumbCount());
        if (bomb->get_BumbCount() > 0 || gameOverFlg) continue;
        playSound("block_bump_2");
        bombOverFlg = true;
        startGameOver();
    }
}

}  // namespace veloria
