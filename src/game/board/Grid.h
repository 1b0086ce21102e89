#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace veloria {

constexpr int boardWidth = 9;
constexpr int boardHeight = 9;
constexpr int kCellCount = boardWidth * boardHeight;

/// A place on the board, or the step from one place to another. Row 0 is the bottom, column 0 the left.
struct Cell {
    int row = 0;
    int col = 0;

    constexpr bool onBoard() const { return row >= 0 && row < boardHeight && col >= 0 && col < boardWidth; }
    constexpr int index() const { return col + row * boardWidth; }
    constexpr Cell operator+(Cell step) const { return {row + step.row, col + step.col}; }
    constexpr Cell operator-(Cell other) const { return {row - other.row, col - other.col}; }
    constexpr Cell operator-() const { return {-row, -col}; }
    constexpr bool operator==(const Cell&) const = default;
};

constexpr Cell kUp{1, 0};
constexpr Cell kDown{-1, 0};
constexpr Cell kLeft{0, -1};
constexpr Cell kRight{0, 1};
constexpr Cell kNoCell{99, 99};

/// One value for each cell, by `Cell::index`.
template <class Value>
using CellTable = std::array<Value, kCellCount>;

/// Every cell in index order: the bottom row first, each row from the left.
inline constexpr CellTable<Cell> kCellsByRow = [] {
    CellTable<Cell> cells;
    for (int i = 0; i < kCellCount; ++i) cells[i] = {i / boardWidth, i % boardWidth};
    return cells;
}();

/// Every cell, the left column first, each column from the bottom.
inline constexpr CellTable<Cell> kCellsByColumn = [] {
    CellTable<Cell> cells;
    for (int i = 0; i < kCellCount; ++i) cells[i] = {i % boardHeight, i / boardHeight};
    return cells;
}();

/// Which piece stands in which cell. The grid owns nothing: the pieces are children of the layer.
template <class Piece>
class Grid {
public:
    /// Visits the pieces in index order and passes over empty cells. A cell is read only when its turn comes, so
    /// the loop's body may add, move and remove pieces.
    class Iterator {
    public:
        explicit Iterator(const Grid& grid) : grid(&grid) { ++*this; }
        Piece* operator*() const { return grid->cells[index]; }
        bool operator==(std::default_sentinel_t) const { return index == kCellCount; }
        Iterator& operator++() {
            ++index;
            while (index < kCellCount && !grid->cells[index]) ++index;
            return *this;
        }

    private:
        const Grid* grid;
        int index = -1;
    };

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    /// The piece in a cell; null for an empty cell and for one off the board.
    Piece* operator[](Cell cell) const { return cell.onBoard() ? cells[cell.index()] : nullptr; }

    /// Enters a piece at the cell that it names.
    void put(Piece* piece) { cells[piece->cell().index()] = piece; }

    /// Empties the piece's cell, unless another piece has taken it meanwhile.
    void erase(const Piece* piece) {
        if ((*this)[piece->cell()] == piece) cells[piece->cell().index()] = nullptr;
    }

    /// Moves a piece into an empty cell. Like `exchange`, it keeps `Row` and `Col` true and moves nothing on screen.
    void move(Piece* piece, Cell to) {
        erase(piece);
        piece->setCell(to);
        put(piece);
    }

    /// Lets two pieces trade cells.
    void exchange(Piece* a, Piece* b) {
        const Cell first = a->cell();
        a->setCell(b->cell());
        b->setCell(first);
        put(a);
        put(b);
    }

    /// The first piece in index order that passes `test(const Piece&)`, or null.
    template <class Test>
    Piece* find(Test test) const {
        for (Piece* piece : *this) {
            if (test(std::as_const(*piece))) return piece;
        }
        return nullptr;
    }

    template <class Test>
    bool any(Test test) const {
        return find(test) != nullptr;
    }

    template <class Test>
    int count(Test test) const {
        int total = 0;
        for (const Piece* piece : *this) total += test(*piece) ? 1 : 0;
        return total;
    }

private:
    CellTable<Piece*> cells{};
};

class BlockSprite;
class tileSprite;
using BlockGrid = Grid<BlockSprite>;
using TileGrid = Grid<tileSprite>;

}  // namespace veloria
