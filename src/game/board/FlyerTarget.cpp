#include "game/board/FlyerTarget.h"

#include "game/board/BlockSprite.h"
#include "game/board/tileSprite.h"

namespace veloria {
namespace {

// A try takes each block that it meets with one chance in so many.
constexpr int kPriorityOdds = 101;
constexpr int kPlainOdds = 1000;

bool isLucky(int odds) { return random_int(0, odds - 1) == 50; }

bool isCandidate(const BlockState& block) {
    const bool isObjective = block.isStone() || block.isMissionObject();
    return (isObjective || (!block.getdontMactingFlg() && !block.getdontMoveFlg())) && block.isInPlay() &&
           !block.getImovingFlg() && !block.get_dontKillUnableFlg() && !block.isTaken() && !block.get_SP_END_Flg();
}

/// The block that stands in a key's way.
BlockSprite* stepBlock(const BoardState& board, const BlockState& key) {
    BlockSprite* step = board.blocks[key.cell() + (board.isUpsideDown() ? kUp : kDown)];
    return step && step->isSkillTarget() && !step->isKey() ? step : nullptr;
}

/// The block to hit on a candidate's account, if that helps the mission.
BlockSprite* priorityTarget(const BoardState& board, BlockSprite* block) {
    if (board.tiles[block->cell()]->liveDarkness() != TileKind::Plain) return block;
    if (block->isKey() && (board.isUpsideDown() || !block->geticeFlg())) {
        if (BlockSprite* step = stepBlock(board, *block)) return step;
    }
    return block->geticeFlg() || block->isStone() ? block : nullptr;
}

}  // namespace

BlockSprite* findFlyerTarget(const BoardState& board, bool impatient) {
    bool priorityExists = false;
    for (BlockSprite* block : board.blocks) {
        BlockSprite* target = isCandidate(*block) ? priorityTarget(board, block) : nullptr;
        if (!target) continue;
        if (impatient || isLucky(kPriorityOdds)) return target;
        priorityExists = true;
    }
    if (priorityExists) return nullptr;
    return board.blocks.find([](const BlockState& block) {
        const bool isPlain = isColour(block.getImgIndex()) || block.isColourBomb();
        return isPlain && isCandidate(block) && isLucky(kPlainOdds);
    });
}

}  // namespace veloria
