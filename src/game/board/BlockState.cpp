/*
 * Turns an input code into the flags and counters that the board's rules read, and keeps those
 * flags consistent while a block is matched, claimed or fired. The constructor starts with the raw
 * code as the face code, then passes it through decoders for counters, specials, stones and
 * objects, which may replace the face. Their order matters, because later steps test the face left
 * by earlier ones. After that, skills claim a block through flags and count themselves in and out,
 * and returnToPlay releases the claim.
 */
#include "game/board/BlockState.h"

namespace veloria {

using namespace BlockCode;

BlockState::BlockState(Cell cell, int code, bool noBonus, int variant) {
    setCell(cell);
    setImgIndex(code == kHole ? kFiller : code);
    // Copied before decoding changes the face, so a stone of code 108 glows with its own picture
    // although its face becomes 33.
    setglow_image_type(getImgIndex());
    set_missionType(code == kKey && variant == 1 ? 1 : 0);
    setmatchBonusDisableFlg(noBonus);
    // At this point only codes 6 and 100 are fillers. Bosses and cats become fillers later, in
    // decodeCounter, and so do not get the item flag here.
    if (isFiller() || isMiniMonsterCode(code)) {
        setDontUsedItemFlg(true);
        setdontMoveFlg(true);
    }
    if (isMiniMonsterCode(code) || isTimeBombCode(code) || isCatCode(code)) {
        set_dontKillUnableFlg(true);
        setdontMactingFlg(true);
        setdontShuffleFlg(true);
    }
    decodeCounter(code);
    decodeSpecial(code);
    if (inCodeRange(code, kFirstStone, kMaxStoneHp)) {
        set_stoneHp(code - kFirstStone + 1);
        setImgIndex(kStone);
    }
    // Has to follow the stone step, since it recognises a stone by its face code.
    decodeObject();
    if (inCodeRange(code, kDecayed, 10)) {
        setImgIndex(code - kDecayed);
        setdecayFlg(true);
    } else if (inCodeRange(code, kNoBonus, 10)) {
        setImgIndex(code - kNoBonus);
        setmatchBonusDisableFlg(true);
    } else if (code == kColourBomb) {
        setdontShuffleFlg(true);
    }
}

void BlockState::decodeSpecial(int code) {
    for (SkillKind kind : {SkillKind::Bomb, SkillKind::ColumnLine, SkillKind::RowLine, SkillKind::Flyer}) {
        // The four ranges do not overlap, so at most one kind fits: 73 is 3 above the row line
        // base and gives colour 3.
        const int colour = code - specialCode(0, kind);
        if (!isColour(colour)) continue;
        // The colour must be in place before setKind, which computes the glow code from it.
        setImgIndex(colour);
        setKind(kind);
        set_changeSkillBlockIndex(kind);
        set_orgSkillBlockIndex(kind);
    }
}

void BlockState::decodeCounter(int code) {
    if (code < kFirstMonster || code >= kCount) return;
    // Time bombs leave early to keep their input code as face; the other counters become fillers,
    // which neither match nor move. Code 138 is the sixth bomb and gets 8 moves.
    if (isTimeBombCode(code)) {
        constexpr int kMoves[] = {1, 2, 3, 4, 5, 8};
        set_bumbBlockFlg(true);
        setroundMatchingFlg(true);
        set_BumbMaxCount(kMoves[code - kFirstTimeBomb]);
        set_BumbCount(get_BumbMaxCount());
        return;
    }
    setImgIndex(kFiller);
    // The branches test the highest range first, so each needs only a lower bound. Code 125
    // reaches the last one as a mirrored monster with a count of 3.
    if (code >= kFirstCat) {
        set_catBlockFlg(true);
        setdontMoveFlg(true);
        set_catMaxCount(code - kFirstCat + 1);
        set_catCount(get_catMaxCount());
    } else if (code >= kFirstPharaoh) {
        setPharaohFlg(true);
        set_dontKillUnableFlg(true);
        setPharaohDefaultCount(code - kFirstPharaoh + 1);
        setPharaohNowCount(getPharaohDefaultCount());
    } else if (code >= kFirstNightKing) {
        setNightKingFlg(true);
        setNightKingDefaultCount(code - kFirstNightKing + 1);
        setNightKingNowCount(getNightKingDefaultCount());
    } else {
        const bool mirrored = code >= kFirstMirroredMonster;
        setMonsterFlg(true);
        setMonsterType(mirrored ? 2 : 1);
        setMonsterDefaultCount(code - (mirrored ? kFirstMirroredMonster : kFirstMonster) + 1);
        setMonsterNowCount(getMonsterDefaultCount());
    }
}

void BlockState::decodeObject() {
    const int face = getImgIndex();
    const bool missionObject = isMissionObject();
    const bool plainObject = face == kFiller + 1 || inCodeRange(face, kFirstObject, 3);
    const bool obstacle = isStone() || inCodeRange(face, kFixedObstacle, 2);
    // Leaving here protects flags set earlier: the setters below also write false, which would
    // undo the settings of mini monsters and time bombs.
    if (!missionObject && !plainObject && !obstacle && face != kMovableObject) return;

    setmatchBonusDisableFlg(true);
    setdontMactingFlg(!plainObject);
    setdontShuffleFlg(missionObject || plainObject || isStone());
    setdontMoveFlg(obstacle || isBead());
    setroundMatchingFlg(obstacle);
    // Codes 34 and 35 get 3, so a removal beside them does not break them at once; a stone gets 0
    // and reacts.
    setroundMatchingMaxCount(obstacle && !isStone() ? 3 : 0);
}

void BlockState::setKind(SkillKind kind) {
    setdontShuffleFlg(true);
    setglow_image_type(specialCode(getImgIndex(), kind));
    if (kind == SkillKind::Bomb) return set_bumbTypeFlg(true);
    set_changeSkillBlockIndex(kind);
    if (kind == SkillKind::ColumnLine) set_colChainTypeFlg(true);
    if (kind == SkillKind::RowLine) set_rowChainTypeFlg(true);
    if (kind == SkillKind::Flyer) set_XChainTypeFlg(true);
}

bool BlockState::hasSpecialKind() const { return specialKind() != SkillKind::None || get_bumbAndbumbTypeFlg(); }

// Reads the type flags and not _changeSkillBlockIndex, because setKind does not set that for a
// bomb.
SkillKind BlockState::specialKind() const {
    if (get_bumbTypeFlg()) return SkillKind::Bomb;
    if (get_colChainTypeFlg()) return SkillKind::ColumnLine;
    if (get_rowChainTypeFlg()) return SkillKind::RowLine;
    return get_XChainTypeFlg() ? SkillKind::Flyer : SkillKind::None;
}

bool BlockState::isTaken() const {
    return getIgnoreCheck() || get_SP_ING_Flg() || get_KillMe_5_SP_flg() || get_fiveMatchBlockRunSkillIngFlg();
}

bool BlockState::isSkillTarget() const {
    // Bosses and cats fail as inert through face code 6, and time bombs through their immunity;
    // stones, with face 33, can pass.
    return getIcreated() && !isInertCode(getImgIndex()) && !get_dontKillUnableFlg() && !isTaken();
}

void BlockState::learnColour(int colour) {
    if (isColourBomb()) setSP_5_block_index(colour);
}

// _orgSkillBlockIndex survives, so the kind the block was made with can still be read, and the
// shuffle lock stays on.
void BlockState::clearSpecial() {
    set_changeSkillBlockIndex(SkillKind::None);
    set_bumbTypeFlg(false);
    set_colChainTypeFlg(false);
    set_rowChainTypeFlg(false);
    set_XChainTypeFlg(false);
    set_bumbAndbumbTypeFlg(false);
    set_bumbCrossBumbTypeFlg(false);
    set_bumbBigCrossBumbTypeFlg(false);
    set_bumbBig4GBumbTypeFlg(false);
    set_bumUpDownLeftRight_4G_BumbTypeFlg(false);
    set_Big_bum_4G_BumbTypeFlg(false);
    set_Big_bum_4G_Bumb_change_TypeFlg(false);
}

bool BlockState::hasMatchMark() const {
    return getfiveMatchBlockFlg() || getcroseMatchBlockFlg() || get_4MatchFlg() || get_4GMatchFlg();
}

void BlockState::clearMatchMarks() {
    setfiveMatchBlockFlg(false);
    setcroseMatchBlockFlg(false);
    set_4MatchFlg(false);
    set_4GMatchFlg(false);
    setPullCell(kNoCell);
}

void BlockState::setPullCell(Cell cell) {
    setmainPullRow(cell.row);
    setmainPullCol(cell.col);
}

// The kind of special stays, so a line block returns as a line. With _SP_ING_Flg cleared, a skill
// still running on the block will end without raising _SP_END_Flg.
void BlockState::returnToPlay() {
    clearMatchMarks();
    setImovingFlg(false);
    setIgnoreCheck(false);
    setItemIgnoreCheck(false);
    setchangeIngFlg(false);
    set_deleteBlockIngFlg(false);
    set_SP_ING_Flg(false);
    set_SP_END_Flg(false);
    set_SP_LINE_ING_Flg(false);
    set_bumbDieIngFlg(false);
    setTamboSkill(false);
}

void BlockState::beginSkill() {
    ++skills;
    set_SP_END_Flg(false);
}

// With two skills running, the first end leaves 1 and the flag false; the second reaches 0 and
// sets it if a skill still owns the block. Each call needs its own beginSkill, or the count goes
// negative and later pairs miss 0.
void BlockState::endSkill() { set_SP_END_Flg(--skills == 0 && get_SP_ING_Flg()); }

}  // namespace veloria
