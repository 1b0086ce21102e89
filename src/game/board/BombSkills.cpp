// Skills that clear the cells around a block.

#include <span>

#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

/// The 5 x 5 square around a block: the inner ring, then the outer one clockwise from its upper left.
constexpr Cell kSquare[] = {{1, -1}, {1, 1},  {-1, -1}, {-1, 1},  {1, 0},   {-1, 0},  {0, -1}, {0, 1},
                            {2, -2}, {2, -1}, {2, 0},   {2, 1},   {2, 2},   {1, 2},   {0, 2},  {-1, 2},
                            {-2, 2}, {-2, 1}, {-2, 0},  {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}};
// Takes the first eight entries of `kSquare`, so the inner ring must stay at its front; reordering
// the array changes what the smaller blasts hit.
constexpr std::span<const Cell> kNeighbours{kSquare, 8};

constexpr std::string_view kBlast = "five_sp_ bumb_particle.plist";
constexpr std::string_view kBigBlast = "five_sp_ bumb_and_bumb_particle.plist";

constexpr Ring kFirstRing{0.02, 0.3, 6.5, 0.1, 0.3};
constexpr Ring kSecondRing{0.05, 0.5, 6.5, 0.15, 0.3};
constexpr Ring kDoubleBombRing{0.8, 0.8, 14, 0.8, 0.6};
constexpr Ring kQuakeRing{0.3, 0.45, 12, 0.2, 0.5};
constexpr Ring kQuakeTargetRing{0.3, 0.5, 3.5, 0.55, 0.3};

/// Claims the bomb's eight neighbours for the next removal pass.
void claimNeighbours(const BlockGrid& blocks, const BlockState& bomb) {
    // Only marks the targets; the caller has to run `removeBlock` afterwards. The bomb's own cell
    // is not among the steps, and a null entry, as for an empty cell, is skipped.
    for (Cell step : kNeighbours) {
        BlockSprite* target = blocks[bomb.cell() + step];
        if (!target || !target->isBlastTarget()) continue;
        target->learnColour(bomb.getImgIndex());
        target->set_bumbDieIngFlg(true);
        target->setIgnoreCheck(true);
    }
}

// Asked once when the target rings are drawn and again at the blast 0.35 s later. A block that has
// begun to move in between is spared, and one that has come to rest there is hit without having
// had a ring.
bool isQuakeTarget(const BlockSprite* block) { return block && block->isBlastTarget() && !block->getImovingFlg(); }

bool shakesInQuake(const BlockState& block) {
    return !block.isFiller() && block.getIcreated() && !block.getIgnoreCheck() && !block.getItemIgnoreCheck() &&
           !block.getImovingFlg() && !block.get_KillMe_5_SP_flg();
}

/// Rattles a block from side to side and leaves it where it stood.
void shake(BlockSprite& block) {
    struct Swing {
        float seconds;
        float to;
    };
    // Each `to` is an offset from the resting place, while `moveBy` needs the difference from the
    // previous one: 0.5, -1.5, 2, -1.75, 1.25, -0.75, 0.25. These add up to 0, so the last entry
    // is what brings the block home.
    constexpr Swing kSwings[] = {{0.02, 0.5}, {0.05, -1}, {0.05, 1}, {0.05, -0.75}, {0.03, 0.5}, {0.01, -0.25}, {0, 0}};
    const float side = random_int(0, 1) == 0 ? 1 : -1;
    // The swings last 0.21 s after this delay, so the shake runs from 0.22 s to 0.43 s and the
    // blast at 0.35 s falls within it.
    std::vector<ActionPtr> steps = actionList(delay(0.22));
    float offset = 0;
    for (const Swing& swing : kSwings) {
        steps.push_back(moveBy(swing.seconds, {side * (swing.to - offset), 0}));
        offset = swing.to;
    }
    block.run(sequence(std::move(steps)), ActionTag::kJolt);
}

}  // namespace

void BoardLayer::SP_matching_bumb_skill(BlockSprite* bomb) {
    claimNeighbours(blocks, *bomb);
    // When the bomb fires from inside a removal pass this call does nothing, and the claimed
    // neighbours wait for the next pass.
    removeBlock();
    addParticles(*this, kBlast, bomb->centre());
    addRing(*this, bomb->centre(), kFirstRing);
}

void BoardLayer::SP_bumb_Block_Step1_Skill(BlockSprite* bomb) {
    // The skill has to own the bomb before the first blast, because the removal pass leaves owned
    // blocks alone and the bomb must last until the second one.
    bomb->beginSkill();
    playSound("block_bump_1");
    SP_matching_bumb_skill(bomb);
    explodeBlock(bomb);
    checkDarkTile(bomb);
    // The wait runs on the bomb itself, so the second blast is dropped if the bomb's node is
    // removed first.
    bomb->run(after(1.6, [=, this] { SP_bumb_Block_Skill(bomb); }));
    SP_ddd_block(*bomb);
}

/// The second blast, around wherever the bomb has fallen meanwhile.
void BoardLayer::SP_bumb_Block_Skill(BlockSprite* bomb) {
    // Tries again every half second until gravity, the pause and the bomb are all at rest, so that
    // the neighbours are read from a settled grid.
    if (blockMovingFlg || pauseFlg || bomb->getImovingFlg()) {
        return bomb->run(after(0.5, [=, this] { SP_bumb_Block_Skill(bomb); }));
    }
    playSound("block_bump_2");
    claimNeighbours(blocks, *bomb);
    addRing(*this, bomb->centre(), kSecondRing);
    // Ownership ends before `removeBlock`; the other way round, this pass would still skip the
    // bomb.
    bomb->endSkill();
    addParticles(*this, kBlast, bomb->centre());
    removeBlock();
}

void BoardLayer::SP_bumb_and_bumb_run_Block_Skill(BlockSprite* block) {
    constexpr float kBuildUpSeconds = 0.9;
    // The skill begins only after this test, so however often the wait repeats, `beginSkill` runs
    // once. The second stage does not test for movement again.
    if (blockMovingFlg || pauseFlg) {
        return block->run(after(kBuildUpSeconds, [=, this] { SP_bumb_and_bumb_run_Block_Skill(block); }));
    }
    block->beginSkill();
    block->run(after(kBuildUpSeconds, [=, this] { SP_bumb_and_bumb_2_Block_Skill(block); }));
    playSound("change_block0");
    addRing(*this, block->centre(), kDoubleBombRing);
    SP_ddd_block(*block);
}

void BoardLayer::SP_bumb_and_bumb_2_Block_Skill(BlockSprite* block) {
    playSound("block_bump_2");
    for (Cell step : kSquare) {
        // Looked up afresh at each step, because `changeBlockIgnoreCallback` deletes at once and a
        // special fired by an earlier target may have emptied this cell.
        BlockSprite* target = blocks[block->cell() + step];
        if (!target || !target->isSkillTarget()) continue;
        // The colour has to be handed over before the next call, which may already remove the
        // target.
        target->learnColour(block->getImgIndex());
        changeBlockIgnoreCallback(target);
    }
    block->endSkill();
    addParticles(*this, kBigBlast, block->centre());
    removeBlock();
}

void BoardLayer::SP_Tambo_bumb_and_bumb_run_Block_Skill(BlockSprite* block) {
    block->beginSkill();
    for (Cell step : kNeighbours) {
        BlockSprite* target = blocks[block->cell() + step];
        if (!isQuakeTarget(target)) continue;
        target->learnColour(block->getImgIndex());
        addRing(*this, target->centre(), kQuakeTargetRing);
    }
    addParticles(*this, "light_main_particle2.plist", block->centre(), BoardZ::kFlash);
    // A block that sheds its last ice is replaced long before the blast, so the layer waits in its place.
    Node* waiter = block->geticeFlg() ? static_cast<Node*>(this) : block;
    // `kept` holds a reference, so the block still exists at the blast even if its node has been
    // taken off the board while the layer waits.
    waiter->run(
        after(0.35, [this, kept = Ref<BlockSprite>(block)] { SP_Tambo_bumb_and_bumb_2_run_Block_Skill(kept); }));
    for (BlockSprite* other : blocks) {
        if (shakesInQuake(*other)) shake(*other);
    }
    addRing(*this, block->centre(), kQuakeRing)->setTag(BoardTag::kSkillEffect);
    SP_ddd_block(*block);
}

void BoardLayer::SP_Tambo_bumb_and_bumb_2_run_Block_Skill(BlockSprite* block) {
    for (Cell step : kNeighbours) {
        BlockSprite* target = blocks[block->cell() + step];
        if (!isQuakeTarget(target)) continue;
        target->learnColour(block->getImgIndex());
        // Unlike `claimNeighbours`, this deletes each target on the spot, so specials among them
        // go off one after another inside the loop.
        changeBlockIgnoreCallback(target);
    }
    block->endSkill();
    addParticles(*this, kBigBlast, block->centre());
    removeBlock();
}

}  // namespace veloria
