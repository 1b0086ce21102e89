#pragma once

#include <string>

namespace veloria {

/// The integers that blocks are made from. A block keeps a *face code* (`ImgIndex`), which is what matching
/// compares: the colour for plain and special blocks, `kFiller` for bosses, `kStone` for stones, else the input code.
namespace BlockCode {
constexpr int kColourCount = 6;  ///< codes 0 to 5 are the colours
constexpr int kFiller = 6;       ///< never matches: holes, bosses, cats and cursed blocks
constexpr int kDecayed = 10;     ///< + colour
constexpr int kNoBonus = 20;     ///< + colour
constexpr int kFirstObject = 30;
constexpr int kStone = 33;
constexpr int kFixedObstacle = 34;  ///< and 35
constexpr int kMovableObject = 36;
constexpr int kColumnLine = 60;  ///< + colour
constexpr int kRowLine = 70;     ///< + colour
constexpr int kColourBomb = 79;
constexpr int kBomb = 80;         ///< + colour
constexpr int kFlyer = 90;        ///< + colour
constexpr int kNoBlock = 98;      ///< in a stage document: the cell starts empty
constexpr int kRandomBlock = 99;  ///< in a stage document: the spawn picker chooses
constexpr int kHole = 100;
constexpr int kFirstStone = 106;  ///< 1 to 5 hit points
constexpr int kKey = 111;
constexpr int kBead = 114;
constexpr int kMiniMonster = 115;
constexpr int kStoneMiniMonster = 116;
constexpr int kIceMiniMonster = 117;
constexpr int kFirstMonster = 118;  ///< like each boss below: countdowns of 1 to 5
constexpr int kFirstMirroredMonster = 123;
constexpr int kFirstNightKing = 128;
constexpr int kFirstTimeBomb = 133;  ///< 1, 2, 3, 4, 5 and 8 moves
constexpr int kFirstPharaoh = 139;
constexpr int kFirstCat = 144;
constexpr int kCount = 149;  ///< valid input codes lie below this
}  // namespace BlockCode

constexpr int kMaxStoneHp = 5;
constexpr int kMaxIceLayers = 5;

/// The specials that keep a colour. The colour bomb is told by its face code instead.
enum class SkillKind { None, Bomb, ColumnLine, RowLine, Flyer };

/// True for the `count` codes that begin at `first`.
constexpr bool inCodeRange(int code, int first, int count) { return code >= first && code < first + count; }

constexpr bool isColour(int code) { return inCodeRange(code, 0, BlockCode::kColourCount); }
constexpr bool isTimeBombCode(int code) { return inCodeRange(code, BlockCode::kFirstTimeBomb, 6); }
constexpr bool isMiniMonsterCode(int code) { return inCodeRange(code, BlockCode::kMiniMonster, 3); }
constexpr bool isCatCode(int code) { return inCodeRange(code, BlockCode::kFirstCat, 5); }

/// Face codes that skills, spawned obstacles and mini monsters leave alone: 6 to 8, 30 to 32 and 34 to 36.
constexpr bool isInertCode(int code) {
    return inCodeRange(code, BlockCode::kFiller, 3) ||
           (inCodeRange(code, BlockCode::kFirstObject, 7) && code != BlockCode::kStone);
}

/// The input code of the stone that takes `hitPoints` (1 to 5) more hits.
constexpr int stoneCode(int hitPoints) { return BlockCode::kFirstStone + hitPoints - 1; }

/// The input code of a colour's special; the colour itself for `SkillKind::None`.
constexpr int specialCode(int colour, SkillKind kind) {
    constexpr int offsets[] = {0, BlockCode::kBomb, BlockCode::kColumnLine, BlockCode::kRowLine, BlockCode::kFlyer};
    return colour + offsets[static_cast<int>(kind)];
}

/// The sprite frame of an input code; "clean_block.png" for every code without a picture of its own.
const std::string& blockFrameName(int code);

}  // namespace veloria
