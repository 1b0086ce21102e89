#pragma once

#include "game/board/Grid.h"

/// Declares a value of a board piece with its accessors: `VELORIA_PROPERTY(int, Row, 0)` gives `getRow` and `setRow`.
#define VELORIA_PROPERTY(Type, name, initial)            \
public:                                                  \
    Type get##name() const { return stored##name; }      \
    void set##name(Type value) { stored##name = value; } \
                                                         \
private:                                                 \
    Type stored##name = initial

namespace veloria {

/// What blocks and tiles have in common: each knows the cell that holds it.
class Piece {
    VELORIA_PROPERTY(int, Row, 0);
    VELORIA_PROPERTY(int, Col, 0);

public:
    Cell cell() const { return {getRow(), getCol()}; }
    void setCell(Cell cell) {
        setRow(cell.row);
        setCol(cell.col);
    }
};

}  // namespace veloria
