#pragma once

#include <array>

#include "server/stages/Plan.h"

namespace server {

inline constexpr int kSide = 9;
inline constexpr int kMiddle = kSide / 2;
inline constexpr int kHues = 6;

/// The game's block codes. Where a code is the first of a run, the comment says what is added to it.
enum BlockCode {
    kColumnLine = 60,  ///< + colour, as for the next three but the colour bomb
    kRowLine = 70,
    kColourBomb = 79,
    kBomb = 80,
    kFlyer = 90,
    kUndecided = 99,  ///< no stage keeps it: colours are chosen here, so that no board starts with a match
    kHole = 100,
    kStone = 105,  ///< + hits, 1 to 5
    kKey = 111,
    kImp = 115,
    kStoneImp = 116,
    kIceImp = 117,
    kMonster = 117,  ///< + turns between its acts, 1 to 5, as for the next two and the last two
    kMirroredMonster = 122,
    kNightKing = 127,
    kSlowTimeBomb = 138,
    kPharaoh = 138,
    kCat = 143,
};

enum KeyRole { kNoKeyRole = 0, kKeyEntry = 112, kKeyExit = 113 };
enum Region { kLight = 0, kDarkness = 1, kDirtyDarkness = 2 };

struct Cell {
    int code = kHole;
    int spawn = 0;
    int ice = 0;
    int keyRole = kNoKeyRole;
    int region = kLight;
};

struct Place {
    int row;
    int column;

    Place mirrored() const { return {row, kSide - 1 - column}; }
};

/// A starting board. Blocks come in at row 0 and move towards row 8, whichever way up the stage is shown.
struct Board {
    /// A hole for a place off the board.
    Cell at(int row, int column) const {
        return row >= 0 && row < kSide && column >= 0 && column < kSide ? cells[row][column] : Cell{};
    }
    Cell& operator[](Place place) { return cells[place.row][place.column]; }

    std::array<std::array<Cell, kSide>, kSide> cells{};
    int goalCount = 0;  ///< how many things the goal asks for
};

/// The empty outline of a stage's board. The top of every stretch of a column is a spawn cell.
Board outlineFor(const Plan& plan);
/// The outline with the goal's and the twist's things on it.
Board furnishedBoard(const Plan& plan);

bool usesColour(const Plan& plan, int colour);
/// Colours every undecided cell so that nothing matches and there is a move.
void deal(Board& board, const Plan& plan);

}  // namespace server
