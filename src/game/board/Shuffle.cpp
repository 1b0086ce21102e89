// A board without a move gathers its blocks in the middle and deals them anew.

#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

// The flights take 0.6 s and the ticks that follow them come after 1 s, so blocks have landed
// before the next step. A longer flight needs longer ticks too.
constexpr std::string_view kShuffleSound = "shuffle_block";
constexpr float kFlightSeconds = 0.6;
constexpr float kFlightEase = 2.5;

bool refusesShuffle(const BlockState& block) {
    // Refuses even while the block is moving, unlike the conditions below, which look only at
    // settled blocks.
    if (block.getMonsterChagneBlockIngFlg()) return true;
    return !block.getImovingFlg() && !block.isFixed() && block.getIcreated() &&
           (block.getMissionFinshFlg() || block.getIgnoreCheck());
}

// Asked afresh at each stage of the shuffle, so a block that has stopped being shufflable in the
// meantime is left out.
std::vector<Cell> shufflableCells(const BlockGrid& blocks) {
    std::vector<Cell> cells;
    for (Cell cell : kCellsByColumn) {
        if (blocks[cell] && blocks[cell]->isShufflable()) cells.push_back(cell);
    }
    return cells;
}

void addBanner(Node& layer) {
    Sprite* banner =
        layer.add(sprite("in_game_nomatch_bg.png"), {.at = screenCenter() + Vec2{0, -20}, .z = BoardZ::kBanner});
    banner->add(label("더 이상 매칭할 블록들이 없어요!", 20,
                      {.verticalAlign = VerticalAlign::Middle, .box = {250, 100}, .letterSpacing = -2}),
                {.at = banner->contentCenter()});
    banner->run(sequence(delay(1.4), removeSelf()));
}

}  // namespace

// Inspects the board before changing anything, and the first obstacle in column order decides. A
// refusing block also resets the reshuffle count and turns touch off, while a moving one just ends
// this attempt.
void BoardLayer::shuffle() {
    for (Cell cell : kCellsByColumn) {
        const BlockSprite* block = blocks[cell];
        if (!block) continue;
        if (refusesShuffle(*block)) {
            reshuffleCount = 0;
            touchEnableFlg = false;
            return;
        }
        if (block->getImovingFlg()) return;
    }
    addBanner(*this);
    gatherForShuffle();
}

void BoardLayer::gatherForShuffle() {
    playSound(kShuffleSound);
    shuffleIngFlg = true;
    float blockHeight = 0;
    for (Cell cell : shufflableCells(blocks)) {
        BlockSprite* block = blocks[cell];
        stopIdleAni(block);
        // Kept so that finishShuffle can give the block its own depth back after the flight.
        block->setoldZorder(block->zOrder());
        block->setZOrder(BoardZ::kRaised);
        block->run(
            together(scaleTo(kFlightSeconds, 0.8), easeOut(moveTo(kFlightSeconds, screenCenter()), kFlightEase)));
        blockHeight = block->height();
    }
    // The height is that of the last block gathered: at 40 the glow sits 15 above the centre.
    addParticles(*this, "light_main_particle2.plist", screenCenter() + Vec2{0, blockHeight / 2 - 5},
                 BoardZ::kShuffleGlow);
    scheduleOnce(&BoardLayer::shuffleTick, 1);
}

void BoardLayer::shuffleTick() {
    if (!gameOverFlg) runShuffle();
}

// Deals in the grid alone while the sprites wait in the middle. Each cell swaps with a random one,
// possibly itself, until findHint returns false. From a count of 0, the game ends when deal
// `kMaxReshuffles` + 1 is rejected too.
void BoardLayer::runShuffle() {
    const std::vector<Cell> cells = shufflableCells(blocks);
    const int last = static_cast<int>(cells.size()) - 1;
    while (true) {
        for (Cell cell : cells) blocks.exchange(blocks[cell], blocks[cells[random_int(0, last)]]);
        if (!findHint(false)) break;
        if (++reshuffleCount > kMaxReshuffles) return startGameOver();
    }
    finishShuffle();
}

// Sends each block to the cell that now holds it, undoing the shrink to 0.8. The old depth returns
// only on landing, so blocks stay raised in flight.
void BoardLayer::finishShuffle() {
    for (Cell cell : shufflableCells(blocks)) {
        BlockSprite* block = blocks[cell];
        block->run(sequence(
            together(scaleTo(kFlightSeconds, 1), easeIn(moveTo(kFlightSeconds, positionOfItem(cell)), kFlightEase)),
            call([block] { block->setZOrder(block->getoldZorder()); })));
    }
    playSound(kShuffleSound);
    scheduleOnce(&BoardLayer::shuffleEndTick, 1);
}

void BoardLayer::shuffleEndTick() {
    shuffleIngFlg = false;
    if (!gameOverFlg) UnSelectedBlock();
}

}  // namespace veloria
