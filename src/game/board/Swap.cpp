// Whether a swap stands, and how it looks either way.

#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

constexpr std::string_view kSwapSound = "swap_block";

// The time is for half the pop, so a whole one lasts twice `halfSeconds`: with half a slide passed
// in, it ends together with the slide.
ActionPtr pop(float halfSeconds) { return sequence(scaleTo(halfSeconds, 1.15), scaleTo(halfSeconds, 1)); }

// The old z order is kept in the block's `zorder` property until swapEndZorderCallback() puts it
// back; 0 there means that nothing is kept.
void raiseAbove(BlockSprite& block, const BlockSprite& other) {
    block.set_zorder(block.zOrder());
    block.setZOrder(other.zOrder() + 1);
}

}  // namespace

/// Swaps `m_srcBlock` with its neighbour `m_destBlock`. The touch handlers have seen to it that both may move.
void BoardLayer::swapBlock() {
    BlockSprite* source = m_srcBlock;
    BlockSprite* partner = m_destBlock;
    matchSoundIndex = 1;
    turnRemoveCount = 0;
    boardBusyFlg = runTurnIngFlg = true;
    touchEnableFlg = false;
    darkTilesAtTurnStart = countDirtyDarkness();
    parkSelection();
    source->setScale(1);
    for (BlockSprite* block : blocks) stopIdleAni(block);
    // Both blocks go back to their cells first, since the positions read into `swap` below become
    // the end points of the slides.
    for (BlockSprite* block : {source, partner}) {
        block->stopJumps();  // a hint's last hop outlasts its flag
        block->setPosition(positionOfItem(block->cell()));
    }

    const Swap swap{source, partner, source->position(), partner->position()};
    // The grid changes before the slides start, because the match tests below must find the blocks
    // in their new cells. swingBack() exchanges them again when the swap is refused.
    blocks.exchange(source, partner);
    playSound(kSwapSound);
    source->add(attachedParticles("swap_ptc.plist"), {.at = source->contentCenter(), .z = BoardZ::kParticles});
    raiseAbove(*source, *partner);
    if (combineSpecials(swap)) return;

    partner->run(
        after(Swap::kSlideSeconds, [=, this] { swapParticleCallback(*this, *partner, cellCentre(*partner)); }));
    // One match is enough, whichever of the two blocks makes it.
    if (!makesMatch(blocks, source) && !makesMatch(blocks, partner)) return swingBack(swap);

    source->run(sequence(moveTo(Swap::kSlideSeconds, swap.to), call([source] { swapEndZorderCallback(source); })));
    partner->run(moveTo(Swap::kSlideSeconds, swap.from));
    acceptSwap(swap, Swap::kSlideSeconds / 2);
    m_srcBlock = m_destBlock = nullptr;
}

void BoardLayer::acceptSwap(const Swap& swap, float popSeconds) {
    swapBlockA = swap.source;
    swapBlockB = swap.partner;
    if (catStageFlg) catTurnFlg = true;
    swap.source->run(pop(popSeconds));
    TurnOffSwapBlock();
}

// The grid is put right at once; only the picture still goes out and back. The source gives up its
// glow and its raised z order at the turning point.
void BoardLayer::swingBack(const Swap& swap) {
    BlockSprite* source = swap.source;
    blocks.exchange(source, swap.partner);
    const auto turnRound = [source] {
        playSound(kSwapSound);
        swapEndZorderCallback(source);
    };
    const auto endTurn = [this] { runTurnIngFlg = false; };
    source->run(sequence(after(Swap::kSlideSeconds, turnRound), after(Swap::kSlideSeconds, endTurn)));
    source->run(sequence(pop(Swap::kSlideSeconds / 2), pop(Swap::kSlideSeconds / 2)));

    const auto swing = [this](BlockSprite* block, Vec2 home, Vec2 away) {
        // A step of length one from home towards away, so that the swing goes slightly too far at
        // both ends: between (0, 0) and (40, 0) the stops are (41, 0), (-1, 0) and (0, 0). The two
        // places must differ, or this divides by zero.
        const Vec2 overshoot = (away - home) / distance(home, away);
        block->run(sequence(moveTo(Swap::kSlideSeconds, away + overshoot),
                            moveTo(Swap::kSlideSeconds, home - overshoot), moveTo(Swap::kSlideSeconds, home),
                            call([this] { m_srcBlock = m_destBlock = nullptr; })));
    };
    swing(source, swap.from, swap.to);
    swing(swap.partner, swap.to, swap.from);
}

void BoardLayer::swapEndZorderCallback(BlockSprite* block) {
    block->removeGlowEffect();
    if (block->get_zorder() == 0) return;
    block->setZOrder(block->get_zorder());
    block->set_zorder(0);
}

}  // namespace veloria
