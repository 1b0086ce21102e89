#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/board/BoardLayer.h"
#include "support/engine/Harness.h"

namespace support {

using CellPair = std::pair<veloria::Cell, veloria::Cell>;

/// The point that a finger aims at to touch a cell.
Vec2 touchPoint(const veloria::BoardLayer& board, veloria::Cell cell);

/// Whether the board waits for the player: no turn, shuffle or pause of gravity runs and no block animates.
bool isStill(const veloria::BoardLayer& board);

/// What is wrong with a still board: a block off its cell point, a claim or lock left over, a run of three, a
/// block's node that no cell holds. Empty when all is well.
std::string findFault(const veloria::BoardLayer& board);

/// Every swap that the board would accept, each pair once.
std::vector<CellPair> legalSwaps(veloria::BoardLayer& board);

/// Plays a board through real touches. Its dice are its own, so the same seeds give the same game.
class SwapBot {
public:
    SwapBot(Harness& harness, veloria::BoardLayer& board, std::uint64_t seed)
        : harness(harness), board(board), dice(seed) {}

    /// Makes a random legal swap, either way round, by a drag or by two taps. False when there is none.
    bool swapOnce();
    void swap(CellPair cells);
    /// Touches and drags anywhere, as an impatient player would.
    void fidget();

private:
    Harness& harness;
    veloria::BoardLayer& board;
    Random dice;
};

}  // namespace support
