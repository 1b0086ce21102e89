// Swaps that need no match: two specials, or a colour bomb with anything. The dragged block becomes the origin of
// one stronger skill, which fires when that block is deleted.

#include "game/app/GameApp.h"
#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

// From the swap until its skill fires.
constexpr float kFusedSeconds = 0.5;
constexpr float kFlyerFusedSeconds = 0.45;
constexpr float kLinesSeconds = 0.23;

/// The partner of line + line leaves the screen just after the cross has opened.
constexpr float kSpentLineSeconds = 0.28;

}  // namespace

bool BoardLayer::combineSpecials(const Swap& swap) {
    BlockSprite* source = swap.source;
    BlockSprite* partner = swap.partner;
    if (source->isColourBomb() || partner->isColourBomb()) {
        if (source->isMissionObject() || partner->isMissionObject()) return false;
        combineColourBomb(swap);
    } else if (!source->hasSpecialKind() || !partner->hasSpecialKind()) {
        return false;
    } else if (source->get_XChainTypeFlg() || partner->get_XChainTypeFlg()) {
        combineWithFlyer(swap);
    } else if (source->isLine() || partner->isLine()) {
        combineLines(swap);
    } else {
        combineBombs(swap);
    }
    return true;
}

void BoardLayer::combineColourBomb(const Swap& swap) {
    app().colourBombDropLock = app().colourBombInputLock = true;
    fuse(swap);
    sp_bumb_particle(*swap.source);
    sp_particle(*swap.source);
    sp_particle(*swap.partner);

    BlockSprite* bomb = swap.source->isColourBomb() ? swap.source : swap.partner;
    BlockSprite* other = bomb == swap.source ? swap.partner : swap.source;
    if (other->hasSpecialKind()) bomb->set_changeSkillBlockIndex(other->specialKind());
    bomb->setSP_5_block_index(other->getImgIndex());
    bomb->set_fiveMatchBlockRunSkillIngFlg(true);
    other->setZOrder(bomb->zOrder() - 1);
    dropAfter(other, kFusedSeconds);
    bomb->run(after(kFusedSeconds, [=, this] {
        swapEndZorderCallback(bomb);
        SP_5_Block_Skill(bomb);
    }));
}

void BoardLayer::combineBombs(const Swap& swap) {
    fuse(swap);
    swap.source->clearSpecial();
    swap.partner->clearSpecial();
    swap.source->set_bumbAndbumbTypeFlg(true);
    fireAfter(swap.source, kFusedSeconds);
}

/// A line with a line, or with a bomb.
void BoardLayer::combineLines(const Swap& swap) {
    const bool twoLines = swap.source->isLine() && swap.partner->isLine();
    swap.source->clearSpecial();
    swap.partner->clearSpecial();
    swap.source->run(moveTo(Swap::kSlideSeconds, swap.to));
    acceptSwap(swap, Swap::kSlideSeconds / 2);
    if (twoLines) {
        swap.source->setIgnoreCheck(true);
        swap.source->set_bumbCrossBumbTypeFlg(true);
        dropAfter(swap.partner, kSpentLineSeconds);
    } else {
        swap.source->set_bumbBigCrossBumbTypeFlg(true);
        swap.partner->run(moveTo(Swap::kSlideSeconds, swap.from));
    }
    fireAfter(swap.source, kLinesSeconds);
}

void BoardLayer::combineWithFlyer(const Swap& swap) {
    BlockSprite* origin = swap.source;
    const SkillKind cargo = (origin->get_XChainTypeFlg() ? swap.partner : origin)->specialKind();
    origin->clearSpecial();
    swap.partner->clearSpecial();
    fuse(swap);
    if (cargo == SkillKind::Flyer) {
        origin->set_bumbBig4GBumbTypeFlg(true);
    } else if (cargo == SkillKind::Bomb) {
        origin->set_Big_bum_4G_BumbTypeFlg(true);
    } else {
        origin->set_bumUpDownLeftRight_4G_BumbTypeFlg(true);
        origin->set_bumUpDownLeftRight_4G_BumbStype(cargo == SkillKind::RowLine ? Payload::RowLine
                                                                                : Payload::ColumnLine);
    }
    origin->set_KillMe_uID(swap.partner->getuID());
    fireAfter(origin, kFlyerFusedSeconds);
}

/// The two pass each other, then meet halfway and tremble.
void BoardLayer::fuse(const Swap& swap) {
    const auto send = [middle = midpoint(swap.from, swap.to)](BlockSprite* block, Vec2 farSide) {
        const auto arrive = [block] {
            sp_particle(*block);
            SP_ddd_block(*block);
        };
        block->run(sequence(moveTo(0.2, farSide), easeIn(moveTo(0.12, middle), 6), call(arrive)));
    };
    send(swap.source, swap.to);
    send(swap.partner, swap.from);
    acceptSwap(swap, 0.1);
}

void BoardLayer::fireAfter(BlockSprite* origin, float seconds) {
    origin->setImovingFlg(true);
    origin->run(after(seconds, [=, this] {
        swapEndZorderCallback(origin);
        SP_remove_Block_Skill(origin);
    }));
}

/// Takes a block out of the grid now and off the screen later, without letting it fire.
void BoardLayer::dropAfter(BlockSprite* block, float seconds) {
    forgetBlock(block);
    block->run(after(seconds, [=, this] { removeBlockCallback(block); }));
}

}  // namespace veloria
