// The colours that a board starts with.

#include <random>
#include <utility>
#include <vector>

#include "server/stages/Board.h"

namespace server {
namespace {

constexpr int kNoColour = -1;

bool isColouredSpecial(int code) { return code >= kColumnLine && code < kFlyer + kHues && code != kColourBomb; }

int colourAt(const Board& board, int row, int column) {
    const int code = board.at(row, column).code;
    return code < kHues || isColouredSpecial(code) ? code % 10 : kNoColour;
}

/// Whether the block at `place` is part of a line of three or of a square.
bool matches(const Board& board, Place place) {
    const int colour = colourAt(board, place.row, place.column);
    const auto same = [&](int down, int across) {
        return colourAt(board, place.row + down, place.column + across) == colour;
    };
    for (const int step : {-1, 1}) {
        if (same(step, 0) && (same(2 * step, 0) || same(-step, 0))) return true;
        if (same(0, step) && (same(0, 2 * step) || same(0, -step))) return true;
        for (const int side : {-1, 1}) {
            if (same(step, 0) && same(0, side) && same(step, side)) return true;
        }
    }
    return false;
}

/// Looks only at sideways swaps away from ice, since any frozen block may turn out to be a bead.
bool hasMove(Board board) {
    for (auto& row : board.cells) {
        for (Cell& cell : row) {
            if (cell.ice > 0) cell.code = kHole;
        }
    }
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column + 1 < kSide; ++column) {
            const Place left{row, column};
            const Place right{row, column + 1};
            if (board[left].code >= kHues || board[right].code >= kHues) continue;
            std::swap(board[left], board[right]);
            if (matches(board, left) || matches(board, right)) return true;
            std::swap(board[left], board[right]);
        }
    }
    return false;
}

/// False if some cell matched whatever its colour.
bool tryDeal(Board& board, const std::vector<int>& palette, std::minstd_rand& random) {
    for (int place = 0; place < kSide * kSide; ++place) {
        const Place here{place / kSide, place % kSide};
        if (board[here].code != kUndecided) continue;
        const std::size_t first = random();
        std::size_t tried = 0;
        do {
            if (tried == palette.size()) return false;
            board[here].code = palette[(first + tried++) % palette.size()];
        } while (matches(board, here));
    }
    return true;
}

}  // namespace

// The colours left out change from stage to stage.
bool usesColour(const Plan& plan, int colour) { return (colour + plan.number + kHues - 1) % kHues < plan.colours(); }

void deal(Board& board, const Plan& plan) {
    std::vector<int> palette;
    for (int colour = 0; colour < kHues; ++colour) {
        if (usesColour(plan, colour)) palette.push_back(colour);
    }
    // Only the generator's raw output is used: unlike the distributions, it is the same in every library.
    std::minstd_rand random(plan.number);
    for (auto& row : board.cells) {
        for (Cell& cell : row) {
            if (isColouredSpecial(cell.code)) cell.code += palette[random() % palette.size()];
        }
    }
    const Board undealt = board;
    while (!tryDeal(board, palette, random) || !hasMove(board)) board = undealt;
}

}  // namespace server
