// Whether a swap stands, and how it looks either way.

#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

constexpr float kSlideSeconds = 0.18;

ActionPtr pop(float halfSeconds) { return sequence(scaleTo(halfSeconds, 1.15), scaleTo(halfSeconds, 1)); }

void raiseAbove(BlockSprite& block, const BlockSprite& other) {
    block.set_zorder(block.zOrder());
    block.setZOrder(other.zOrder() + 1);
}

}  // namespace

void BoardLayer::swapBlock() {
    BlockSprite* source = m_srcBlock;
    BlockSprite* partner = m_destBlock;
    if (!source->isSwappable() || !partner->isSwappable()) return;

    matchSoundIndex = 1;
    turnRemoveCount = 0;
    boardBusyFlg = runTurnIngFlg = true;
    touchEnableFlg = false;
    darkTilesAtTurnStart = countDirtyDarkness();
    parkSelection();
    source->setScale(1);
    for (BlockSprite* block : blocks) stopIdleAni(block);
    for (BlockSprite* block : {source, partner}) {
        block->stopJumps();  // a hint's last hop outlasts its flag
        block->setPosition(positionOfItem(block->cell()));
    }

    const Swap swap{source, partner, source->position(), partner->position()};
    blocks.exchange(source, partner);
    playSound("swap_block");
    source->add(attachedParticles("swap_ptc.plist"), {.at = source->contentCenter(), .z = BoardZ::kParticles});
    raiseAbove(*source, *partner);
    if (combineSpecials(swap)) return;

    partner->run(after(kSlideSeconds, [=, this] { swapParticle(*this, *partner, cellCentre(*partner)); }));
    if (!makesMatch(blocks, source) && !makesMatch(blocks, partner)) return swingBack(swap);

    source->run(sequence(moveTo(kSlideSeconds, swap.to), call([source] { swapEndZorderCallback(source); })));
    partner->run(moveTo(kSlideSeconds, swap.from));
    acceptSwap(swap, kSlideSeconds / 2);
    m_srcBlock = m_destBlock = nullptr;
}

void BoardLayer::acceptSwap(const Swap& swap, float popSeconds) {
    swapBlockA = swap.source;
    swapBlockB = swap.partner;
    if (catStageFlg) catTurnFlg = true;
    swap.source->run(pop(popSeconds));
    TurnOffSwapBlock();
}

void BoardLayer::swingBack(const Swap& swap) {
    BlockSprite* source = swap.source;
    blocks.exchange(source, swap.partner);
    source->run(sequence(after(kSlideSeconds,
                               [source] {
                                   playSound("swap_block");
                                   swapEndZorderCallback(source);
                               }),
                         after(kSlideSeconds, [this] { runTurnIngFlg = false; })));
    source->run(sequence(pop(kSlideSeconds / 2), pop(kSlideSeconds / 2)));

    const auto swing = [this](BlockSprite* block, Vec2 home, Vec2 away) {
        const Vec2 overshoot = (away - home) / distance(home, away);
        block->run(sequence(moveTo(kSlideSeconds, away + overshoot), moveTo(kSlideSeconds, home - overshoot),
                            moveTo(kSlideSeconds, home), call([this] { m_srcBlock = m_destBlock = nullptr; })));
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
