// Deleting is not always removing: ice loses a layer, a stone a hit point, a key stays, and the block at a group's
// pull cell turns special.

#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

/// Stones and time bombs break when a block beside them is removed.
bool breaksFromBeside(const BlockState& block) {
    return block.isInPlay() && block.getroundMatchingFlg() && block.getroundMatchingMaxCount() == 0 &&
           block.getmatchBonusDisableFlg() && !block.geticeFlg() && !block.getdecayFlg() &&
           (block.isStone() || isTimeBombCode(block.getImgIndex()));
}

bool mayBeDeleted(const BlockState& block) {
    return !block.getchangeIngFlg() && !block.get_deleteBlockIngFlg() && !block.get_SP_ING_Flg() &&
           !block.get_fiveMatchBlockRunSkillIngFlg();
}

}  // namespace

void BoardLayer::removeBlock() {
    if (std::exchange(removeBlockIngFlg, true)) return;
    boardBusyFlg = true;
    for (BlockSprite* block : blocks) {
        if (block->getIgnoreCheck()) deleteBlock(block);
    }
    removeBlockIngFlg = false;
}

void BoardLayer::changeBlockIgnoreCallback(BlockSprite* block) {
    block->setIgnoreCheck(true);
    deleteBlock(block);
}

void BoardLayer::deleteBlock(BlockSprite* block) {
    if (!mayBeDeleted(*block)) return;
    block->set_deleteBlockIngFlg(true);
    if (block->geticeFlg()) return breakIce(block);
    if (block->isStone()) return hitStone(block);
    if (block->isMissionObject()) {
        block->clearSpecial();
        block->returnToPlay();
        return stopTremble(*block);
    }

    normalParticle(*this, *block);
    if (block->hasMatchMark()) {
        changeBlockSoundCallback(block->getImgIndex());
        if (block->cell() == block->pullCell()) return makeSpecial(block);
        if (!block->isSpecial()) return slideToPullCell(block);
    }
    block->setVisible(false);
    checkBumbSpBlock(block);
    actionEndCallback(block);
}

void BoardLayer::breakIce(BlockSprite* block) {
    playSound("block_ice");
    block->set_SP_ING_Flg(true);
    normalParticle(*this, *block);
    addParticles(*this, "102_break_ptc.plist", block->centre());
    if (block->getTamboSkill()) {
        block->setTamboSkill(false);
        firePayload(block);
    }
    block->showIceCover(block->get_iceHp() - 1);
    lastCheckBlockRemove(block);
    block->run(sequence(delay(0.05), jumpBy(0.15, {}, 2)), ActionTag::kJolt);
    if (block->get_iceHp() == 1) return iceBlockMatchBonusCallback(block);
    block->run(after(0.35, [=, this] { iceBlockMatchBonusCallback(block); }));
}

void BoardLayer::hitStone(BlockSprite* stone) {
    playSound("block_stone");
    stone->set_SP_ING_Flg(true);
    normalParticle(*this, *stone);
    addParticles(*this, "stone_break_ptc.plist", stone->centre());
    firePayload(stone);
    stoneBlockMatchBonusCallback(stone);
}

/// Ice and stones never reach the dispatch, so what a flyer has brought them goes off here.
void BoardLayer::firePayload(BlockSprite* block) {
    if (block->get_bumbTypeFlg() || block->get_Big_bum_4G_Bumb_change_TypeFlg()) SP_matching_bumb_skill(block);
    if (block->get_colChainTypeFlg()) SP_matching_Up_Down_skill(block);
    if (block->get_rowChainTypeFlg()) SP_matching_Left_Right_skill(block);
}

void BoardLayer::slideToPullCell(BlockSprite* block) {
    block->setImovingFlg(true);
    checkBumbSpBlock(block);
    block->run(sequence(delay(0.15), easeOut(moveTo(0.1, positionOfItem(block->pullCell())), 2),
                        call([=, this] { actionEndCallback(block); })));
}

void BoardLayer::actionEndCallback(BlockSprite* block) {
    idleSeconds = 0;
    if (block->get_XChainTypeFlg() || block->get_changeSkillBlockIndex() == SkillKind::Flyer) hitSurroundings(block);
    actionEndSecCallback(block);
}

/// Frees the block's cell and fades it out, as soon as its own skills have ended.
void BoardLayer::actionEndSecCallback(BlockSprite* block) {
    if (block->get_SP_ING_Flg() && !block->get_SP_END_Flg()) {
        return block->run(after(0.01, [=, this] { actionEndCallback(block); }));
    }
    block->setImovingFlg(false);
    forgetBlock(block);
    block->run(sequence(fadeOut(0.05), call([=, this] { removeBlockCallback(block); })));
}

void BoardLayer::removeBlockCallback(BlockSprite* block) {
    forgetBlock(block);
    lastCheckBlockRemove(block);
    block->removeFromParent();
}

void BoardLayer::lastCheckBlockRemove(BlockSprite* block) {
    hitSurroundings(block);
    ++turnRemoveCount;
    addScore(1);
}

/// Hits the block's neighbours, the first time only, and clears the darkness under it.
void BoardLayer::hitSurroundings(BlockSprite* block) {
    if (!block->get_StoneEffectRunFlg()) {
        block->set_StoneEffectRunFlg(true);
        explodeBlock(block);
    }
    checkDarkTile(block);
}

void BoardLayer::explodeBlock(BlockSprite* block) {
    idleSeconds = 0;
    stopIdleAni(block);
    if (block->getroundMatchingFlg()) return;  // obstacles do not break one another
    for (Cell step : {kUp, kDown, kLeft, kRight}) roundMatchingBlock(blocks[block->cell() + step]);
}

void BoardLayer::roundMatchingBlock(BlockSprite* block) {
    if (block && breaksFromBeside(*block)) changeBlockIgnoreCallback(block);
}

void BoardLayer::addScore(int points) {
    score += points;
    AddScoreLabel();
}

}  // namespace veloria
