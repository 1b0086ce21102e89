/*
 * Chooses blocks and tiles by chance or by position, and leaves it to the callers to act on them.
 * Obstacles draw one cell over many sparse passes, beams collect several targets the same way, and
 * the mini monster, the hammer and bonus time roll in their own loops. The small predicates at the
 * top decide who is eligible, so a change to one of them reaches each draw built on it.
 */
#include "game/play/Targets.h"

#include <algorithm>

#include "game/board/BlockSprite.h"
#include "game/board/tileSprite.h"
#include "game/play/ItemBar.h"

namespace veloria {
namespace {

// Bounds passes over the board in some loops and single rolls in others.
constexpr int kMaxTries = 1000;
constexpr int kNightKingTargets = 5;

/// Clockwise from above.
constexpr Cell kRing[] = {kUp, kUp + kRight, kRight, kDown + kRight, kDown, kDown + kLeft, kLeft, kUp + kLeft};

/// One pass over the cells, each with a chance in a hundred to be asked `pick(cell)`. Gives the first that it picks.
template <class Pick>
auto drawOnce(Pick pick) -> decltype(pick(Cell{})) {
    // Rows are walked in a fixed order, but since a cell is skipped 99 times in 100, the first
    // eligible one is rarely the one taken.
    for (Cell cell : kCellsByRow) {
        if (random_int(0, 99) != 1) continue;
        if (auto* picked = pick(cell)) return picked;
    }
    return nullptr;
}

// A cell missed in one pass gets another chance in the next. With a single candidate, the odds of
// missing it in all 1000 passes are 0.99 to the power 1000, about 1 in 23,000.
template <class Pick>
auto draw(Pick pick) -> decltype(pick(Cell{})) {
    for (int pass = 0; pass < kMaxTries; ++pass) {
        if (auto* picked = drawOnce(pick)) return picked;
    }
    return nullptr;
}

bool isClean(const tileSprite* tile) { return tile && tile->getImgIndex() == TileKind::Plain; }

bool isOrdinary(const BlockState& block) { return !block.isSpecial() && !block.isKey() && !block.isBead(); }

template <class Test>
BlockSprite* drawObstacleTarget(const BoardState& board, Test test) {
    return draw([&](Cell cell) {
        BlockSprite* block = board.blocks[cell];
        // The null check comes first and the caller's test last, so the test may take its block as
        // present and otherwise fit.
        const bool fits = block && isClean(board.tiles[cell]) && block->isBlastTarget() && isOrdinary(*block) &&
                          !block->getImovingFlg() && test(*block);
        return fits ? block : nullptr;
    });
}

// Neighbours are passed in without a bounds check, so the lookups themselves have to cope with a
// cell beyond the edge. The block must exist, because the turn code adds an effect to the block on
// the returned tile without testing for null.
bool takesDarkness(const BoardState& board, Cell cell) {
    const BlockSprite* block = board.blocks[cell];
    return isClean(board.tiles[cell]) && block && !block->isFiller() && block->get_iceHp() == 0 &&
           block->get_stoneHp() == 0;
}

// A block with running actions is out of reach, so a boss does not grab one in the middle of an
// animation.
bool isWithinBossReach(const BlockSprite* block) {
    return block && block->isInPlay() && !block->isFixed() && !block->getMonsterChagneBlockIngFlg() &&
           !block->get_SP_ING_Flg() && block->actionCount() == 0;
}

/// A pass yields one target at most; `test` is given the block and the number of the pass.
template <class Test>
BlockList drawBeamTargets(const BlockGrid& blocks, std::size_t wanted, Test test) {
    BlockList targets;
    // Stops at the wanted number or after the last pass, so the list can be shorter than asked
    // for, or empty.
    for (int pass = 0; pass < kMaxTries && targets.size() < wanted; ++pass) {
        BlockSprite* target = drawOnce([&](Cell cell) {
            BlockSprite* block = blocks[cell];
            // Later passes visit the same cells again; without the count a block could be listed,
            // and struck, twice.
            const bool free = isWithinBossReach(block) && !block->getNightKingChagneBlockIngFlg() &&
                              std::ranges::count(targets, block) == 0;
            return free && test(*block, pass) ? block : nullptr;
        });
        if (target) targets.push_back(target);
    }
    return targets;
}

bool yieldsToMiniMonster(const BlockSprite* block, const BlockState& monster) {
    if (!block || isInertCode(block->getImgIndex()) || !isOrdinary(*block) || block->isFixed()) return false;
    // A bomb gives way only to a monster whose code is exactly kMiniMonster.
    if (block->get_bumbBlockFlg() && monster.getImgIndex() != BlockCode::kMiniMonster) return false;
    return block->getIcreated() && block->getmini_monster_move_count() == 0 && !block->isTaken() &&
           !block->get_bumbDieIngFlg() && !block->getNightKingChagneBlockIngFlg();
}

bool isAimable(const BlockSprite* block) {
    return block && block->isInPlay() && !block->getImovingFlg() && !block->getDontUsedItemFlg();
}

}  // namespace

// Ice and stone exclude each other: this test wants no stone, and the one for stone wants no ice.
// A block already iced stays a candidate until it has kMaxIceLayers.
BlockSprite* drawIceTarget(const BoardState& board) {
    return drawObstacleTarget(
        board, [](const BlockState& block) { return block.get_iceHp() < kMaxIceLayers && block.get_stoneHp() == 0; });
}

BlockSprite* drawStoneTarget(const BoardState& board) {
    return drawObstacleTarget(
        board, [](const BlockState& block) { return block.get_stoneHp() < kMaxStoneHp && block.get_iceHp() == 0; });
}

tileSprite* drawDarknessTarget(const BoardState& board) {
    return draw([&](Cell cell) -> tileSprite* {
        if (!board.tiles[cell] || board.tiles[cell]->liveDarkness() != TileKind::DirtyDarkness) return nullptr;
        // The draw picks the dirty tile, not the direction: the left neighbour wins whenever it
        // can take darkness, and the one below comes last.
        for (Cell step : {kLeft, kRight, kUp, kDown}) {
            if (takesDarkness(board, cell + step)) return board.tiles[cell + step];
        }
        return nullptr;
    });
}

BlockList monsterRing(const BlockGrid& blocks, const BlockState& monster) {
    BlockList ring;
    for (Cell step : kRing) {
        // Negating the column mirrors the ring, so up-right becomes up-left and the walk runs
        // counterclockwise. The step is a copy, which leaves the table intact.
        if (monster.getMonsterType() != 1) step.col = -step.col;
        BlockSprite* block = blocks[monster.cell() + step];
        if (!isWithinBossReach(block)) continue;
        // Specials and keys are stirred even when they carry the flag that keeps other blocks in
        // place.
        if (!block->getdontShuffleFlg() || block->isSpecial() || block->isKey()) ring.push_back(block);
    }
    return ring;
}

BlockList drawPharaohTargets(const BlockGrid& blocks) {
    // The number is rolled once, before the first pass, so the goal stays the same throughout the
    // search.
    return drawBeamTargets(blocks, random_int(3, 5), [](const BlockState& block, int) {
        return !block.isSpecial() && !block.getdontShuffleFlg();
    });
}

BlockList drawNightKingTargets(const BlockGrid& blocks) {
    return drawBeamTargets(blocks, kNightKingTargets, [](const BlockState& block, int pass) {
        // Passes 0 to 499 accept specials only; from pass 500 on, any block that may be shuffled
        // will do as well.
        return block.isSpecial() || (pass >= kMaxTries / 2 && !block.getdontShuffleFlg());
    });
}

// The result is an index into kMiniMonsterSteps, so 2 means left. Each attempt tries one
// direction, and blocked ones may be rolled again.
std::optional<int> drawMiniMonsterStep(const BlockGrid& blocks, const BlockState& monster) {
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        const int direction = random_int(0, 3);
        if (yieldsToMiniMonster(blocks[monster.cell() + kMiniMonsterSteps[direction]], monster)) return direction;
    }
    return std::nullopt;
}

BlockSprite* drawItemTarget(const BlockGrid& blocks) {
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        BlockSprite* block = blocks[kCellsByRow[random_int(0, kCellCount - 1)]];
        if (isAimable(block)) return block;
    }
    return nullptr;
}

BlockList itemArea(const BlockGrid& blocks, int item, const BlockState& target) {
    BlockList area;
    for (BlockSprite* block : blocks) {
        const Cell way = block->cell() - target.cell();
        // The target itself is left out; the caller has to hit it separately.
        if (way == Cell{}) continue;
        // The cross takes the whole row and column at any distance. A block two columns away in
        // the same row is on it, but is not among the eight neighbours that the giant hammer
        // takes. Any other item gets an empty list.
        const bool onCross = (way.row == 0 || way.col == 0) && isAimable(block);
        const bool around = std::ranges::count(kRing, way) != 0 && block->getIcreated() &&
                            !isInertCode(block->getImgIndex()) && !block->isTaken();
        if ((item == kCrossHammer && onCross) || (item == kGiantHammer && around)) area.push_back(block);
    }
    return area;
}

bool isFreeForBonus(const BlockState& block) {
    return block.isInPlay() && !block.getdontMactingFlg() && !block.getImovingFlg() && !block.isTaken();
}

BlockSprite* drawBonusTarget(const BlockGrid& blocks) {
    // The roll stands last in the test, so only eligible blocks use one, each with a chance of one
    // in ten. The search gives up after 999 passes.
    for (int pass = 1; pass < kMaxTries; ++pass) {
        BlockSprite* target = blocks.find([](const BlockState& block) {
            return isFreeForBonus(block) && isColour(block.getImgIndex()) && !block.isSpecial() &&
                   random_int(0, 9) == 0;
        });
        if (target) return target;
    }
    return nullptr;
}

}  // namespace veloria
