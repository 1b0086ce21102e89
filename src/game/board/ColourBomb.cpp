// The colour bomb ties its targets to itself one by one, lets them die in that order, and goes last.

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

// The bomb waits this long too, from one 0.1 s step after its last target was tied. It therefore
// ends 1.45 s after that tie, just behind the target's own death at 1.40 s.
constexpr float kDoomSeconds = 1.35;
constexpr float kSecondsPerTarget = 0.1;
constexpr float kSecondsPerDeath = 0.05;
constexpr Ring kEndRing{0, 0.5, 1.5, 0.25, 0.3};

bool isWithinReach(const BlockState& block) { return block.isInPlay() && !block.getImovingFlg() && !block.isTaken(); }

// A wanted code of kColourBomb, as a swap of two bombs leaves it, takes every face. Stones and
// iced blocks qualify although they cannot match, but they still need the wanted code.
bool isTarget(const BlockState& bomb, const BlockState& block) {
    const int wanted = bomb.getSP_5_block_index();
    const bool takeable = isWithinReach(block) && (!block.getdontMactingFlg() || block.isStone() || block.geticeFlg());
    return takeable && (wanted == BlockCode::kColourBomb || wanted == block.getImgIndex());
}

// Stricter than isTarget: a stone or iced block that cannot match does not make its code count as
// present.
bool isOnBoard(const BlockGrid& blocks, int code) {
    return blocks.any([code](const BlockState& block) {
        return block.getImgIndex() == code && isWithinReach(block) && !block.getdontMactingFlg() &&
               !block.get_dontKillUnableFlg();
    });
}

}  // namespace

/// Fired by removal: it clears the colour it was given or, failing that, the lowest one on the board.
void BoardLayer::SP_5_Block_Die(BlockSprite* bomb) {
    bomb->set_fiveMatchBlockRunSkillIngFlg(true);
    // The first code found wins: given 3 with none left, and 0 gone as well, the bomb takes 1. If
    // none qualifies it keeps the code it had and still runs to its end.
    for (int code : {bomb->getSP_5_block_index(), 0, 1, 2, 3, 4, 5}) {
        if (!isOnBoard(blocks, code)) continue;
        bomb->setSP_5_block_index(code);
        break;
    }
    // A moving block is out of reach, which keeps the bomb from counting or dooming itself.
    bomb->setImovingFlg(true);
    SP_5_Block_Skill(bomb);
}

void BoardLayer::SP_5_Block_Skill(BlockSprite* bomb) {
    bomb->beginSkill();
    bomb->set_5matchDelectedCount(blocks.count([bomb](const BlockState& block) { return isTarget(*bomb, block); }));
    SP_ddd_block(*bomb);
    bomb->run(call([=, this] { SP_5_Block_Skill_run_all_block(bomb); }));
}

// Ties one target per call and stores where to go on: after a target at index 4 the next call
// starts at 5. The grid is read anew each time, so a block that has moved into a later cell is
// still caught.
void BoardLayer::SP_5_Block_Skill_run_all_block(BlockSprite* bomb) {
    for (int index = bomb->get5MatchAllDeleteIndex(); index < kCellCount; ++index) {
        BlockSprite* target = blocks[kCellsByRow[index]];
        if (!target || !isTarget(*bomb, *target)) continue;
        bomb->set5MatchAllDeleteIndex(index + 1);
        convertTarget(bomb, target);
        doomTarget(bomb, target);
        return bomb->run(after(kSecondsPerTarget, [=, this] { SP_5_Block_Skill_run_all_block(bomb); }));
    }
    bomb->run(after(kDoomSeconds, [=, this] { SP_5_Block_Skill_run_end_callback(bomb); }));
}

/// A bomb that was swapped with a special hands that kind on. Lines alternate, the first across the partner's.
void BoardLayer::convertTarget(BlockSprite* bomb, BlockSprite* target) {
    SkillKind kind = bomb->get_changeSkillBlockIndex();
    if (kind == SkillKind::None || target->isSpecial() || !isColour(target->getImgIndex())) return;
    if (kind == SkillKind::ColumnLine || kind == SkillKind::RowLine) {
        // Starting from 0, a RowLine partner gives ColumnLine, RowLine, ColumnLine and so on.
        const bool across = bomb->get_CHANGE_COL_ROW_SP_BLOCK_INDEX() == 0;
        if (across) kind = kind == SkillKind::RowLine ? SkillKind::ColumnLine : SkillKind::RowLine;
        bomb->set_CHANGE_COL_ROW_SP_BLOCK_INDEX(across ? 1 : 0);
    }
    target->changeStyle(kind);
    target->set_orgSkillBlockIndex(kind);
    changeBlockSoundCallback(target->getImgIndex());
}

void BoardLayer::doomTarget(BlockSprite* bomb, BlockSprite* target) {
    playSound("five_match_connect_line");
    // Thirteen pulses of 0.3 s last 3.9 s, which covers the first of up to 51 targets (1.35 + 0.05
    // * 51).
    SP_ddd_block(*target, 13, 0.15);
    addBeam(*this, bomb->centre(), target->centre(), distance(bomb->position(), target->position()));
    addParticles(*target, "sp_5_small_particle.plist", target->contentCenter());
    target->set_SP_ING_Flg(true);
    target->set_KillMe_5_SP_flg(true);

    // Each target waits less than the one before, so they die faster than they were found.
    const int stillToDoom = std::max(bomb->get_5matchDelectedCount(), 1);
    bomb->set_5matchDelectedCount(stillToDoom - 1);
    // Three targets tied at 0, 0.1 and 0.2 s wait 1.50, 1.45 and 1.40 s, and so die at 1.50, 1.55
    // and 1.60 s.
    target->run(after(kDoomSeconds + kSecondsPerDeath * stillToDoom, [=, this] { SP_5_Block_Skill_Die_run(target); }));
}

void BoardLayer::SP_5_Block_Skill_Die_run(BlockSprite* target) {
    if (!target->isSpecial()) comboSoundSetRun();
    target->set_SP_ING_Flg(false);
    changeBlockIgnoreCallback(target);
}

void BoardLayer::SP_5_Block_Skill_run_end_callback(BlockSprite* bomb) {
    bomb->setVisible(false);
    addParticles(*this, "five_sp_particle.plist", bomb->centre());
    addRing(*this, bomb->centre(), kEndRing)->setTag(BoardTag::kSkillEffect);
    bomb->set_fiveMatchBlockRunSkillIngFlg(false);
    leaveWhenSkillsEnd(bomb);
    // Releases the locks that combineColourBomb sets, so a swapped bomb must get here even when it
    // found no target.
    app().colourBombDropLock = app().colourBombInputLock = false;
    addParticles(*this, "five_sp_particle3.plist", {screenWidth() / 2, -100});
}

}  // namespace veloria
