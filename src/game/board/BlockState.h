#pragma once

#include "game/board/BlockCode.h"
#include "game/board/Piece.h"

namespace veloria {

/// `SP_5_block_index` of a colour bomb that has not been given a colour.
constexpr int kNoColour = 99;

/// What a flyer's star sets off where it lands.
enum class Payload { None, ColumnLine, RowLine, Blast };

/// Everything that the rules know about a block, apart from the node that shows it (`BlockSprite`).
class BlockState : public Piece {
    // What it is.
    VELORIA_PROPERTY(int, uID, 0);
    VELORIA_PROPERTY(int, ImgIndex, 0);         ///< the face code: equal ones match
    VELORIA_PROPERTY(int, glow_image_type, 0);  ///< the input code of the picture that the glow copies
    VELORIA_PROPERTY(int, _missionType, 0);     ///< 1 for a key shown as a soul in a bubble
    VELORIA_PROPERTY(bool, decayFlg, false);
    VELORIA_PROPERTY(bool, matchBonusDisableFlg, false);
    VELORIA_PROPERTY(bool, dontMoveFlg, false);         ///< swaps, gravity and shuffles leave it in place
    VELORIA_PROPERTY(bool, dontMactingFlg, false);      ///< never part of a match
    VELORIA_PROPERTY(bool, dontShuffleFlg, false);      ///< shuffles leave it in place
    VELORIA_PROPERTY(bool, DontUsedItemFlg, false);     ///< items may not aim at it
    VELORIA_PROPERTY(bool, _dontKillUnableFlg, false);  ///< immune to skills
    VELORIA_PROPERTY(bool, roundMatchingFlg, false);    ///< breaks when a block beside it is removed...
    VELORIA_PROPERTY(int, roundMatchingMaxCount, 0);    ///< ...provided that this is 0
    VELORIA_PROPERTY(bool, iceFlg, false);
    VELORIA_PROPERTY(int, _iceHp, 0);
    VELORIA_PROPERTY(int, _stoneHp, 0);

    // What it is doing.
    VELORIA_PROPERTY(bool, Icreated, false);   ///< has appeared and takes part in play
    VELORIA_PROPERTY(bool, ImovingFlg, true);  ///< falling, sliding, appearing or animating
    VELORIA_PROPERTY(bool, IidleAniIngFlg, false);
    VELORIA_PROPERTY(bool, IgnoreCheck, false);         ///< claimed: the next removal pass deletes it
    VELORIA_PROPERTY(bool, ItemIgnoreCheck, false);     ///< claimed by an item
    VELORIA_PROPERTY(bool, _deleteBlockIngFlg, false);  ///< its deletion has begun
    VELORIA_PROPERTY(bool, _StoneEffectRunFlg, false);  ///< it has hit its neighbours on its way out
    VELORIA_PROPERTY(bool, changeIngFlg, false);        ///< turning into a special
    VELORIA_PROPERTY(bool, MissionFinshFlg, false);
    VELORIA_PROPERTY(bool, MissionFinshFlgIng, false);
    VELORIA_PROPERTY(int, oldZorder, 33);  ///< kept while a shuffle or a boss raises it
    VELORIA_PROPERTY(int, _zorder, 0);     ///< kept while a swap raises it; 0 for none

    // The marks of the group that claimed it, and the cell where that group's special appears.
    VELORIA_PROPERTY(bool, fiveMatchBlockFlg, false);
    VELORIA_PROPERTY(bool, croseMatchBlockFlg, false);
    VELORIA_PROPERTY(bool, _4MatchFlg, false);
    VELORIA_PROPERTY(bool, _4match_navi_up_down_flg, false);  ///< the four stood upright
    VELORIA_PROPERTY(bool, _4GMatchFlg, false);               ///< a square
    VELORIA_PROPERTY(int, mainPullRow, kNoCell.row);
    VELORIA_PROPERTY(int, mainPullCol, kNoCell.col);

    // Its kind of special, and the combination that it fires.
    VELORIA_PROPERTY(SkillKind, _changeSkillBlockIndex, SkillKind::None);  ///< now
    VELORIA_PROPERTY(SkillKind, _orgSkillBlockIndex, SkillKind::None);     ///< as made
    VELORIA_PROPERTY(bool, _bumbTypeFlg, false);
    VELORIA_PROPERTY(bool, _colChainTypeFlg, false);
    VELORIA_PROPERTY(bool, _rowChainTypeFlg, false);
    VELORIA_PROPERTY(bool, _XChainTypeFlg, false);                               ///< flyer
    VELORIA_PROPERTY(bool, _bumbAndbumbTypeFlg, false);                          ///< bomb + bomb
    VELORIA_PROPERTY(bool, _bumbCrossBumbTypeFlg, false);                        ///< line + line
    VELORIA_PROPERTY(bool, _bumbBigCrossBumbTypeFlg, false);                     ///< bomb + line
    VELORIA_PROPERTY(bool, _bumbBig4GBumbTypeFlg, false);                        ///< flyer + flyer
    VELORIA_PROPERTY(bool, _bumUpDownLeftRight_4G_BumbTypeFlg, false);           ///< flyer + line...
    VELORIA_PROPERTY(Payload, _bumUpDownLeftRight_4G_BumbStype, Payload::None);  ///< ...and which line
    VELORIA_PROPERTY(bool, _Big_bum_4G_BumbTypeFlg, false);                      ///< flyer + bomb
    VELORIA_PROPERTY(bool, _Big_bum_4G_Bumb_change_TypeFlg, false);              ///< blasts its eight neighbours

    // Skills that run on it or have taken it.
    VELORIA_PROPERTY(bool, _SP_ING_Flg, false);       ///< a skill owns it
    VELORIA_PROPERTY(bool, _SP_END_Flg, false);       ///< its own skills have finished
    VELORIA_PROPERTY(bool, _SP_LINE_ING_Flg, false);  ///< a sweep pins it in place
    VELORIA_PROPERTY(bool, _bumbDieIngFlg, false);    ///< taken by a bomb
    VELORIA_PROPERTY(bool, _KillMe_5_SP_flg, false);  ///< doomed by a colour bomb

    // A colour bomb at work.
    VELORIA_PROPERTY(bool, _fiveMatchBlockRunSkillIngFlg, false);
    VELORIA_PROPERTY(int, SP_5_block_index, kNoColour);        ///< the face code to clear; its own for everything
    VELORIA_PROPERTY(int, 5MatchAllDeleteIndex, 0);            ///< the next cell to visit
    VELORIA_PROPERTY(int, _5matchDelectedCount, 0);            ///< targets still to doom
    VELORIA_PROPERTY(int, _CHANGE_COL_ROW_SP_BLOCK_INDEX, 0);  ///< alternates the lines that it makes

    // A flyer at work, and its target.
    VELORIA_PROPERTY(int, SearchCount, 0);
    VELORIA_PROPERTY(int, TamboRunCount, 0);  ///< stars to launch after the next one
    VELORIA_PROPERTY(float, TamboPostionX, 0);
    VELORIA_PROPERTY(float, TamboPostionY, 0);
    VELORIA_PROPERTY(int, _KillMe_uID, -1);                     ///< the partner of a combination
    VELORIA_PROPERTY(bool, TamboSkill, false);                  ///< a plain target wears the payload as its kind
    VELORIA_PROPERTY(Payload, runSpSkillIndex, Payload::None);  ///< a special target carries it here

    // Bosses and other blocks that count turns.
    VELORIA_PROPERTY(bool, MonsterFlg, false);
    VELORIA_PROPERTY(int, MonsterType, 0);  ///< 1, or 2 for the mirrored kind
    VELORIA_PROPERTY(int, MonsterDefaultCount, 99);
    VELORIA_PROPERTY(int, MonsterNowCount, 99);
    VELORIA_PROPERTY(bool, MonsterChagneBlockIngFlg, false);  ///< a monster is moving this block
    VELORIA_PROPERTY(bool, NightKingFlg, false);
    VELORIA_PROPERTY(int, NightKingDefaultCount, 99);
    VELORIA_PROPERTY(int, NightKingNowCount, 99);
    VELORIA_PROPERTY(bool, NightKingChagneBlockIngFlg, false);  ///< a boss's beam is on this block
    VELORIA_PROPERTY(bool, PharaohFlg, false);
    VELORIA_PROPERTY(int, PharaohDefaultCount, 99);
    VELORIA_PROPERTY(int, PharaohNowCount, 99);
    VELORIA_PROPERTY(bool, PharaohChangeBlockFlg, false);          ///< cursed...
    VELORIA_PROPERTY(int, PharaohImageIndex, BlockCode::kFiller);  ///< ...and its face code before that
    VELORIA_PROPERTY(int, mini_monster_move_count, 0);
    VELORIA_PROPERTY(bool, _bumbBlockFlg, false);  ///< time bomb
    VELORIA_PROPERTY(int, _BumbMaxCount, 0);
    VELORIA_PROPERTY(int, _BumbCount, 0);
    VELORIA_PROPERTY(bool, _catBlockFlg, false);
    VELORIA_PROPERTY(int, _catMaxCount, 0);
    VELORIA_PROPERTY(int, _catCount, 0);

public:
    /// Decodes an input code. `variant` 1 makes a key a soul in a bubble.
    BlockState(Cell cell, int code, bool noBonus, int variant);

    bool isFiller() const { return getImgIndex() == BlockCode::kFiller; }
    bool isStone() const { return getImgIndex() == BlockCode::kStone; }
    bool isKey() const { return getImgIndex() == BlockCode::kKey; }
    bool isBead() const { return getImgIndex() == BlockCode::kBead; }
    bool isMissionObject() const { return isKey() || isBead(); }
    bool isColourBomb() const { return getImgIndex() == BlockCode::kColourBomb; }
    bool isLine() const { return get_colChainTypeFlg() || get_rowChainTypeFlg(); }

    /// A bomb, a pair of bombs, a line or a flyer.
    bool hasSpecialKind() const;
    bool isSpecial() const { return isColourBomb() || hasSpecialKind(); }
    SkillKind specialKind() const;

    /// Claimed for removal, or on its way to the mission counter.
    bool isLeaving() const { return getIgnoreCheck() || getMissionFinshFlg() || getMissionFinshFlgIng(); }

    /// Has appeared, is no filler and is not leaving.
    bool isInPlay() const { return !isFiller() && getIcreated() && !isLeaving(); }

    /// A filler, an immobile block or an iced one: nothing moves it and nothing falls through it.
    bool isFixed() const { return isFiller() || getdontMoveFlg() || geticeFlg(); }

    /// Whether a swap may move it.
    bool isSwappable() const { return !isFixed() && !getImovingFlg() && !isLeaving(); }
    bool isShufflable() const { return isInPlay() && !isFixed() && !getdontShuffleFlg(); }

    /// Claimed, owned by a skill, doomed by a colour bomb, or itself a colour bomb at work.
    bool isTaken() const;

    /// Whether a skill may take it: it has appeared and is neither inert, immune nor taken.
    bool isSkillTarget() const;

    /// `isSkillTarget`, and no bomb has taken it: the rule of blasts, and of obstacles looking for a place.
    bool isBlastTarget() const { return isSkillTarget() && !get_bumbDieIngFlg(); }

    /// Tells a colour bomb which colour to clear when it fires; other blocks ignore it.
    void learnColour(int colour);

    /// Drops the kind of special and every combination. The picture stays as it is.
    void clearSpecial();

    bool hasMatchMark() const;
    void clearMatchMarks();
    Cell pullCell() const { return {getmainPullRow(), getmainPullCol()}; }
    void setPullCell(Cell cell);

    /// Returns a claimed block to play, free of every mark and of every skill's hold.
    void returnToPlay();

    /// Several skills can run on one block at once; `_SP_END_Flg` is set when the last of them ends.
    void beginSkill();
    void endSkill();
    int runningSkills() const { return skills; }

protected:
    /// Gives a block of a colour the flags of a special. A bomb's `_changeSkillBlockIndex` is left to the caller.
    void setKind(SkillKind kind);

private:
    void decodeSpecial(int code);
    void decodeCounter(int code);
    void decodeObject();

    int skills = 0;
};

}  // namespace veloria
