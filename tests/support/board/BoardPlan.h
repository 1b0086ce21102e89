#pragma once

#include <map>
#include <string>

#include "game/board/BoardState.h"

namespace support {

/// A stage written as text: a line for each row, the top one first, and a word for each cell. A plan narrower than
/// the board is padded with holes.
///
///     0 to 5  a colour; followed by | or - its column or row line, by b its bomb, by f its flyer
///     .       a bystander: it falls and skills take it, but it matches none of its neighbours
///     *  colour bomb      K  key      S3  stone of 3 hit points      =133  any code
///     #  hole             _  empty    ?   drawn by the spawn picker
///
/// Any of these may follow:
///
///     i2  two layers of ice    d  darkness    D  dirty darkness    >  key entry    <  key exit    ^  spawn cell
///
/// Without any ^, the row where blocks come from is all spawn cells.
struct BoardPlan {
    std::string grid;
    int moves = 30;
    bool upsideDown = false;
    /// "MissionObject" by key: {{8, 4}} is an ice mission of four.
    std::map<int, int> objects;
    /// "createObjectProbabillty" by key; the six colours unless set.
    std::map<int, int> weights{{1, 50}, {4, 50}, {7, 50}, {10, 50}, {13, 50}, {16, 50}};
    /// Further members of the document, as JSON without the outer braces.
    std::string more;

    /// The Base64 text for `GameApp::stageDocument`.
    std::string document() const;
};

/// The blocks of a board in the words of a plan, one blank apart and each row ending in a line break. Holes at the
/// end of a row are left out, and of the additions only ice is shown.
std::string boardText(const veloria::BoardState& board);

/// A grid in the spacing of `boardText`.
std::string tidyGrid(const std::string& grid);

}  // namespace support
