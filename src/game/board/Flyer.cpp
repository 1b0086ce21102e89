// The flyer sends a star at one block, or three stars, or one that carries a line or a blast.

#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"
#include "game/board/FlyerTarget.h"

namespace veloria {
namespace {

// From try 100 on the search is impatient, and try 301 gives up. The stars of one flyer share the
// count, so a slow first star leaves fewer tries for the next.
constexpr int kPatientTries = 99;
constexpr int kMaxTries = 300;

Payload payloadOf(const BlockState& flyer) {
    if (flyer.get_bumUpDownLeftRight_4G_BumbTypeFlg()) return flyer.get_bumUpDownLeftRight_4G_BumbStype();
    return flyer.get_Big_bum_4G_BumbTypeFlg() ? Payload::Blast : Payload::None;
}

/// A special keeps its own kind and carries the payload beside it; a plain block takes the payload as its kind.
void givePayload(BlockState& target, Payload payload) {
    if (payload == Payload::None) return;
    // The payload waits here until SP_Tambo_Change_Block_Style fires it on landing.
    if (target.isSpecial()) return target.setrunSpSkillIndex(payload);
    target.setTamboSkill(true);
    if (payload == Payload::Blast) {
        target.set_Big_bum_4G_Bumb_change_TypeFlg(true);
    } else if (payload == Payload::ColumnLine) {
        target.set_changeSkillBlockIndex(SkillKind::ColumnLine);
        target.set_colChainTypeFlg(true);
    } else {
        target.set_changeSkillBlockIndex(SkillKind::RowLine);
        target.set_rowChainTypeFlg(true);
    }
}

}  // namespace

void BoardLayer::SP_Tambo_Block_Skill(BlockSprite* flyer) {
    flyer->beginSkill();
    // Two further stars make three in all; a flyer doomed by a colour bomb sends just one.
    flyer->setTamboRunCount(flyer->get_bumbBig4GBumbTypeFlg() && !flyer->get_KillMe_5_SP_flg() ? 2 : 0);
    const auto isPartner = [flyer](const BlockState& block) { return block.getuID() == flyer->get_KillMe_uID(); };
    // The partner of the swap is fired through its stored id, if it is still in the grid.
    if (BlockSprite* partner = blocks.find(isPartner)) SP_remove_Block_Skill(partner);

    flyer->setImovingFlg(true);
    flyer->set_SP_LINE_ING_Flg(true);
    // Has to come before showFlyerSearch and launchStar, which both start from this position.
    flyer->setTamboPostionX(flyer->x());
    flyer->setTamboPostionY(flyer->y());
    showFlyerSearch(*this, *flyer);
    SP_Tambo_Block_Skill_RUN(flyer);
}

void BoardLayer::SP_Tambo_Block_Skill_RUN(BlockSprite* flyer) {
    flyer->setSearchCount(flyer->getSearchCount() + 1);
    if (flyer->getSearchCount() > kMaxTries) {
        leaveWhenSkillsEnd(flyer);
        removeBlock();  // a partner may be waiting for the pass that the hit would have brought
    } else if (BlockSprite* target = findFlyerTarget(*this, flyer->getSearchCount() > kPatientTries)) {
        SP_Tambo_Kill_block(flyer, target);
    } else {
        // Trying again through a timed action, not a loop, lets the board move on between tries.
        flyer->run(after(0.001, [=, this] { SP_Tambo_Block_Skill_RUN(flyer); }));
    }
}

void BoardLayer::SP_Tambo_Kill_block(BlockSprite* flyer, BlockSprite* target) {
    constexpr float kHitSeconds = 0.9;
    constexpr float kRecoilSeconds = 0.05;
    target->learnColour(flyer->getImgIndex());
    target->setIgnoreCheck(true);
    target->set_SP_ING_Flg(true);
    SP_ddd_block(*target);
    // The payload goes over at launch because the flyer may be gone when the hit comes: it starts
    // to leave 0.05 s after its last star, the hit follows at 0.9 s. For the same reason the wait
    // runs on the target.
    givePayload(*target, payloadOf(*flyer));
    launchStar(*this, *flyer, *target);
    target->run(after(kHitSeconds, [=, this] { SP_Tambo_Change_Block_Style(target); }));

    if (flyer->getTamboRunCount() > 0) {
        flyer->setTamboRunCount(flyer->getTamboRunCount() - 1);
        return flyer->run(after(kRecoilSeconds, [=, this] { SP_Tambo_Block_Skill_RUN(flyer); }));
    }
    flyer->removeChild(BlockTag::kSpinningFace);
    // With another skill still at work the flyer stays visible, and leaveWhenSkillsEnd sees to its
    // departure.
    if (flyer->runningSkills() == 1) flyer->setVisible(false);
    flyer->run(after(kRecoilSeconds, [=, this] { leaveWhenSkillsEnd(flyer); }));
}

/// The star has landed.
void BoardLayer::SP_Tambo_Change_Block_Style(BlockSprite* target) {
    // A special fires the payload first and then, through its removal, its own kind. A plain block
    // that took the payload as its kind has nothing to fire here and does so in the removal.
    switch (target->getrunSpSkillIndex()) {
        case Payload::ColumnLine: SP_matching_Up_Down_skill(target); break;
        case Payload::RowLine: SP_matching_Left_Right_skill(target); break;
        case Payload::Blast: SP_Tambo_bumb_and_bumb_run_Block_Skill(target); break;
        case Payload::None: break;
    }
    target->set_SP_ING_Flg(false);
    SP_remove_Block_Skill(target);
}

}  // namespace veloria
