// Skills that run along rows and columns, taking one block every 0.05 s.

#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

constexpr std::string_view kSweepSound = "block_left_right_up_down";
constexpr float kFirstClaimSeconds = 0.01;
constexpr float kSecondsPerBlock = 0.05;

bool isSweepTarget(const BlockSprite* block) {
    return block && block->isBlastTarget() && !block->get_SP_END_Flg() && (!block->isKey() || block->geticeFlg());
}

void addStreak(Node& layer, Vec2 at, Cell axis) {
    addStreakParticles(layer, at, axis);
    addStreakSprite(layer, at, axis);
    addStreakSprite(layer, at, -axis);
}

}  // namespace

/// Sweeps outward both ways, passing over what it may not take.
void BoardLayer::sweepLine(BlockSprite* centre, Cell axis, SweepHold hold) {
    const bool ownTargets = hold == SweepHold::Exclusive;
    for (Cell step : {axis, -axis}) {
        float wait = kFirstClaimSeconds;
        for (Cell cell = centre->cell() + step; cell.onBoard(); cell = cell + step) {
            BlockSprite* target = blocks[cell];
            if (!isSweepTarget(target)) continue;
            target->learnColour(centre->getImgIndex());
            if (ownTargets) target->set_SP_ING_Flg(true);
            if (!target->get_bumbTypeFlg()) target->set_SP_LINE_ING_Flg(true);
            target->run(after(wait, [=, this] {
                target->setIgnoreCheck(true);
                if (ownTargets) target->set_SP_ING_Flg(false);
                removeBlock();
            }));
            wait += kSecondsPerBlock;
        }
    }
}

/// The block that sent a sweep may go at once, while the sweep runs on.
void BoardLayer::endSweep(BlockSprite* block) {
    block->beginSkill();  // counted like any other, so that it does not end a skill that still runs on the block
    block->endSkill();
    SP_remove_Block_Skill(block);
}

void BoardLayer::SP_matching_Up_Down_skill(BlockSprite* block) {
    playSound(kSweepSound);
    sweepLine(block, kVertical, SweepHold::Exclusive);
    addStreak(*this, block->centre(), kVertical);
}

void BoardLayer::SP_matching_Left_Right_skill(BlockSprite* block) {
    playSound(kSweepSound);
    sweepLine(block, kHorizontal, SweepHold::Exclusive);
    addStreak(*this, block->centre(), kHorizontal);
}

void BoardLayer::SP_Up_Down_bumb_Block_Skill(BlockSprite* block) {
    SP_matching_Up_Down_skill(block);
    endSweep(block);
}

void BoardLayer::SP_Left_Right_bumb_Block_Skill(BlockSprite* block) {
    SP_matching_Left_Right_skill(block);
    endSweep(block);
}

void BoardLayer::SP_Up_Down_Left_Right_bumb_Block_Skill(BlockSprite* block) {
    playSound(kSweepSound);
    for (Cell axis : {kHorizontal, kVertical}) {
        sweepLine(block, axis, SweepHold::Exclusive);
        addStreak(*this, block->centre(), axis);
    }
    endSweep(block);
}

/// The broad cross: a row and a column through the block and through each neighbour that exists.
void BoardLayer::SP_Big_Up_Down_Left_Right_bumb_Block_Skill(BlockSprite* block) {
    playSound(kSweepSound);
    for (Cell offset : {kUp, Cell{}, kDown, kLeft, kRight}) {
        BlockSprite* centre = blocks[block->cell() + offset];
        if (!centre) continue;
        for (Cell axis : {kHorizontal, kVertical}) sweepLine(centre, axis, SweepHold::Shared);
        for (Cell direction : {kUp, kDown, kRight, kLeft}) {
            if (direction != -offset) addStreakSprite(*this, centre->centre(), direction);
        }
    }
    if (!block->get_KillMe_5_SP_flg()) {
        for (Cell axis : {kVertical, kHorizontal}) addStreakParticles(*this, block->centre(), axis);
    }
    endSweep(block);
}

}  // namespace veloria
