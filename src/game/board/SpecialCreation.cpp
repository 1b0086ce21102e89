// The special that a group leaves at its pull cell.

#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

/// The colour bomb is the one special without a `SkillKind`.
constexpr SkillKind kColourBombKind = SkillKind::None;

// A flyer at the pull cell cuts any shorter pause of gravity down to this, before its own skill raises it again.
constexpr int kPauseKeptByFlyer = 60;
constexpr int kPauseLeftByFlyer = 10;

struct Recipe {
    SkillKind kind;
    int bonus;
    int gravityPause;
    float bonusTimeFuse;  ///< seconds until it sets itself off, when it is made after the stage is won
};

Recipe recipeOf(const BlockState& pull) {
    if (pull.getfiveMatchBlockFlg()) return {kColourBombKind, 11, 20, 0.7};
    if (pull.getcroseMatchBlockFlg()) return {SkillKind::Bomb, 5, 20, 0.8};
    if (!pull.get_4MatchFlg()) return {SkillKind::Flyer, 5, 15, 0.5};
    // A line clears across the four that made it.
    return {pull.get_4match_navi_up_down_flg() ? SkillKind::RowLine : SkillKind::ColumnLine, 5, 15, 0.8};
}

void change_5_SP_Block_now(BlockSprite& block) {
    block.setSP_5_block_index(block.getImgIndex());
    block.changeBlockStype(BlockCode::kColourBomb);
    block.set5SPBlock();
}

}  // namespace

void BoardLayer::makeSpecial(BlockSprite* block) {
    const Recipe recipe = recipeOf(*block);
    const bool isFlyer = block->get_XChainTypeFlg();
    block->setchangeIngFlg(true);
    block->setImovingFlg(true);
    if (isFlyer) {
        hitSurroundings(block);
        if (gravityPause < kPauseKeptByFlyer) gravityPause = kPauseLeftByFlyer;
    } else if (!block->isSpecial()) {
        explodeBlock(block);  // it hits them again when it is removed
        checkDarkTile(block);
    }
    addScore(recipe.bonus);
    showPoints(*block, recipe.bonus, kBonusScoreType);
    pauseGravity(recipe.gravityPause);
    if (isFlyer) return makeFlyerCombination(block);

    block->set_deleteBlockIngFlg(false);
    if (recipe.kind == kColourBombKind) block->set_SP_ING_Flg(true);
    block->run(call([=, this] {
        checkingSpBlockSkill(block);
        transform(block, recipe.kind);
    }));
    if (finishAniFlg && movesLeft == 0 && gameEndFlg && clearFlg) {
        block->run(after(recipe.bonusTimeFuse, [=, this] { changeBlockIgnoreCallback(block); }), ActionTag::kBonusFire);
    }
}

/// A flyer at the pull cell does not wait to be matched again: it joins with the new special and fires.
void BoardLayer::makeFlyerCombination(BlockSprite* flyer) {
    const SkillKind kind = recipeOf(*flyer).kind;
    flyer->clearSpecial();
    flyer->clearMatchMarks();
    flyer->setMissionFinshFlg(kind != kColourBombKind);
    flyer->setMissionFinshFlgIng(kind != kColourBombKind);
    if (kind == kColourBombKind) {
        change_5_SP_Block_now(*flyer);
        transformationParticles(*this, *flyer);
        flyer->set_changeSkillBlockIndex(SkillKind::Flyer);
        flyer->set_KillMe_5_SP_flg(false);
    } else if (kind == SkillKind::Bomb) {
        flyer->set_Big_bum_4G_BumbTypeFlg(true);
    } else if (kind == SkillKind::Flyer) {
        flyer->set_bumbBig4GBumbTypeFlg(true);
    } else {
        // Whichever way the four lay, it clears its own row and carries a column.
        flyer->set_changeSkillBlockIndex(SkillKind::RowLine);
        flyer->set_rowChainTypeFlg(true);
        flyer->set_bumUpDownLeftRight_4G_BumbTypeFlg(true);
        flyer->set_bumUpDownLeftRight_4G_BumbStype(Payload::ColumnLine);
    }
    checkBumbSpBlock(flyer);
}

void BoardLayer::transform(BlockSprite* block, SkillKind kind) {
    if (kind == kColourBombKind) {
        change_5_SP_Block_now(*block);
    } else {
        block->changeStyle(kind);
        block->set_changeSkillBlockIndex(kind);
    }
    transformationParticles(*this, *block);
    stopTremble(*block);
    block->run(sequence(delay(0.05), jumpBy(0.4, {}, 5), jumpBy(0.2, {}, 1)), ActionTag::kJolt);
    block->returnToPlay();
}

void BoardLayer::changeBlockSoundCallback(int code) {
    if (std::exchange(changeBlockSoundFlg, true)) return;
    playSound(fmt::format("change_block{}", isColour(code) ? code : 0));
    scheduleOnce(&BoardLayer::changeBlockSoundTick, 0.17);
}

}  // namespace veloria
