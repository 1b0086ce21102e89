// A special fires when it is deleted, and keeps its cell (`_SP_ING_Flg`) until its skills have ended.

#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

// How long each skill holds gravity, in ticks of 0.01 s.
constexpr int kBombPause = 5;
constexpr int kLinePause = 15;
constexpr int kDoubleBombPause = 40;
constexpr int kLongPause = 50;
constexpr int kPauseEnoughForFlyer = 45;

void flare(BlockSprite& block) {
    sp_bumb_particle(block);
    sp_particle(block);
}

}  // namespace

void BoardLayer::checkBumbSpBlock(BlockSprite* block) {
    const auto fire = [=, this](void (BoardLayer::*skill)(BlockSprite*), int pause) {
        block->setVisible(true);
        block->set_deleteBlockIngFlg(false);
        block->set_SP_ING_Flg(true);
        (this->*skill)(block);
        pauseGravity(pause);
    };
    if (block->get_bumbTypeFlg()) {
        flare(*block);
        return fire(&BoardLayer::SP_bumb_Block_Step1_Skill, kBombPause);
    }
    if (block->get_bumbAndbumbTypeFlg()) {
        flare(*block);
        fire(&BoardLayer::SP_bumb_and_bumb_run_Block_Skill, kDoubleBombPause);
    }

    const SkillKind kind = block->get_changeSkillBlockIndex();
    if (kind == SkillKind::ColumnLine) fire(&BoardLayer::SP_Up_Down_bumb_Block_Skill, kLinePause);
    if (kind == SkillKind::RowLine) fire(&BoardLayer::SP_Left_Right_bumb_Block_Skill, kLinePause);
    if (block->get_bumbCrossBumbTypeFlg()) fire(&BoardLayer::SP_Up_Down_Left_Right_bumb_Block_Skill, kLinePause);
    if (block->get_bumbBigCrossBumbTypeFlg()) fire(&BoardLayer::SP_Big_Up_Down_Left_Right_bumb_Block_Skill, kLinePause);

    const bool carries = block->get_bumbBig4GBumbTypeFlg() || block->get_bumUpDownLeftRight_4G_BumbTypeFlg() ||
                         block->get_Big_bum_4G_BumbTypeFlg();
    if (carries || kind == SkillKind::Flyer) {
        sp_particle(*block);
        SP_ddd_block(*block);
        fire(&BoardLayer::SP_Tambo_Block_Skill, carries || gravityPause < kPauseEnoughForFlyer ? kLongPause : 0);
    }
    if (block->get_Big_bum_4G_Bumb_change_TypeFlg()) {
        sp_particle(*block);
        fire(&BoardLayer::SP_Tambo_bumb_and_bumb_run_Block_Skill, kLongPause);
    }
    if (block->isColourBomb() && !block->get_KillMe_5_SP_flg()) {
        flare(*block);
        fire(&BoardLayer::SP_5_Block_Die, kLongPause);
    }
}

/// A special that is about to become another one fires the light form of its old skill, and stays.
void BoardLayer::checkingSpBlockSkill(BlockSprite* block) {
    if (block->get_bumbTypeFlg()) {
        SP_matching_bumb_skill(block);
        pauseGravity(kBombPause);
    }
    if (block->get_changeSkillBlockIndex() == SkillKind::ColumnLine) {
        SP_matching_Up_Down_skill(block);
        pauseGravity(kLinePause);
    } else if (block->get_changeSkillBlockIndex() == SkillKind::RowLine) {
        SP_matching_Left_Right_skill(block);
        pauseGravity(kLinePause);
    }
    block->clearSpecial();
}

void BoardLayer::SP_remove_Block_Skill(BlockSprite* block) {
    block->setImovingFlg(false);
    block->setIgnoreCheck(true);
    removeBlock();
}

/// Ends one of the block's skills, and if that was its last takes it off the board without a fade.
void BoardLayer::leaveWhenSkillsEnd(BlockSprite* block) {
    block->endSkill();
    if (block->runningSkills() == 0) removeBlockCallback(block);
}

}  // namespace veloria
