// What the living obstacles do when their turn has come.

#include "game/app/Figures.h"
#include "game/board/Effects.h"
#include "game/play/PlayEffects.h"
#include "game/play/PlayLayer.h"
#include "game/play/PlayTags.h"
#include "game/play/Targets.h"

namespace veloria {
namespace {

constexpr Color kCursedColour{120, 120, 120};
constexpr float kBeamSeconds = 1.4;
constexpr float kStrikeSeconds = 1.8;
constexpr int kMaxColourDraws = 1000;

void lift(BlockSprite& block, int z) {
    // The old order is saved only when the order really changes. A boss at order 2 lifted to 9
    // remembers 2; a second lift to 9 leaves that 2 alone, where saving again would store 9 and
    // the block would never come down.
    if (block.zOrder() != z) block.setoldZorder(block.zOrder());  // a boss may act again before it has come down
    block.setZOrder(z);
}

/// Holds a block against swaps, matches and gravity while an enemy moves it.
void seize(BlockSprite& block) {
    block.stopJumps();
    block.setImovingFlg(true);
}

// Releases a block after a mini monster's step. The count must return to 0 as well as the hold
// being lifted, because `runMiniMonsters` passes over a monster whose count is not 0.
void endStep(BlockSprite& block) {
    block.setmini_monster_move_count(0);
    block.setImovingFlg(false);
}

}  // namespace

void PlayLayer::shuffleMonster(BlockSprite* monster) {
    // The reshuffle count starts over whenever a boss changes the board. A count above
    // `kMaxReshuffles` is what the fail pop-up reports as a board without matches.
    reshuffleCount = 0;
    const BlockList ring = monsterRing(blocks, *monster);
    hideCountFor(*monster, ring.empty() ? 0 : 1);
    if (ring.empty()) return;

    // Exchanging neighbours in turn rotates the whole ring by one place. With A, B, C, D in cells
    // 1 to 4, the three exchanges leave A in 2, B in 3, C in 4 and D in 1.
    for (std::size_t i = 1; i < ring.size(); ++i) blocks.exchange(ring[i - 1], ring[i]);
    // The grid already holds the new order here, so `cell()` gives the destination and the sprites
    // only have to catch up. Each block carries its own callback, and its flags stay up until that
    // runs.
    for (BlockSprite* block : ring) {
        lift(*block, BoardZ::kRaised);
        seize(*block);
        block->set_SP_ING_Flg(true);
        block->setMonsterChagneBlockIngFlg(true);
        block->run(sequence(delay(0.01),
                            together(scaleTo(0.5, 1), easeInOut(moveTo(0.5, positionOfItem(block->cell())), 2.5)),
                            call([=, this] { MonsterShuffleZorderReturnCallback(block); })));
    }
    playSound("ghost");
    sparkle(*monster)->setPosition(monster->contentCenter());
}

// Runs once for each block of the ring and takes back what `shuffleMonster` set: the raised order,
// the hold and both flags. A flag added there must be cleared here too, or the block stays marked
// after it has landed.
void PlayLayer::MonsterShuffleZorderReturnCallback(BlockSprite* block) {
    reshuffleCount = 0;
    block->add(attachedParticles("swap_ptc.plist"), {.at = block->contentCenter(), .z = BoardZ::kParticles});
    block->setZOrder(block->getoldZorder());
    block->setImovingFlg(false);
    block->set_SP_ING_Flg(false);
    block->setMonsterChagneBlockIngFlg(false);
}

/// A target that has been taken, frozen or transformed while the beam was on it is spared.
void PlayLayer::strike(BlockSprite* boss, const BlockList& targets, BlockStep onTarget, BlockStep onBoss) {
    reshuffleCount = 0;
    const Vec2 source = positionOfItem(boss->cell()) + Vec2{-7, 15};
    // Each target waits for its own `onTarget`, while `onBoss` runs once for the whole strike, 0.4
    // s later (1.8 against 1.4), so the boss comes down after its targets have been dealt with.
    // With no targets the boss still goes through its part.
    for (BlockSprite* target : targets) {
        addBeam(*this, source, target->centre(), distance(source, target->position()));
        target->setNightKingChagneBlockIngFlg(true);
        sparkle(*target);
        target->run(after(kBeamSeconds, [=, this] {
            reshuffleCount = 0;
            // The flag is lowered before the check below, so a target that is spared is released
            // as well.
            target->setNightKingChagneBlockIngFlg(false);
            if (target->isTaken() || target->isFixed() || target->getchangeIngFlg()) return;
            sparkle(*target);
            (this->*onTarget)(target);
        }));
    }
    // `lift` keeps the old order, and `onBoss` has to put it back. Both bosses do so through
    // `PharaohRefirshSkillCallback`.
    lift(*boss, PlayZ::kActingBoss);
    playSound("five_match_connect_line");
    sparkle(*boss)->setZOrder(1);
    hideCountFor(*boss, 1);
    boss->run(after(kStrikeSeconds, [=, this] { (this->*onBoss)(boss); }));
}

void PlayLayer::PharaohSkill(BlockSprite* pharaoh) {
    strike(pharaoh, drawPharaohTargets(blocks), &PlayLayer::PharaohSkillCallback,
           &PlayLayer::PharaohRefirshSkillCallback);
}

void PlayLayer::PharaohSkillCallback(BlockSprite* target) {
    // `strike` has already spared taken, fixed and changing blocks. The curse also passes over
    // specials and blocks that are being moved at this moment.
    if (target->isSpecial() || target->getImovingFlg()) return;
    if (target == m_srcBlock && !itemModeFlg) UnSelectedBlock();
    target->setColor(kCursedColour);
    target->setPharaohChangeBlockFlg(true);
    // The index must be stored before the next line overwrites it with the filler, or the block's
    // real colour would be lost.
    target->setPharaohImageIndex(target->getImgIndex());
    target->setImgIndex(BlockCode::kFiller);
}

void PlayLayer::PharaohRefirshSkillCallback(BlockSprite* pharaoh) {
    reshuffleCount = 0;
    pharaoh->setZOrder(pharaoh->getoldZorder());
    playSound("block_dark");
    sparkle(*pharaoh);
}

void PlayLayer::nightKingSkill(BlockSprite* king) {
    strike(king, drawNightKingTargets(blocks), &PlayLayer::nightKingSkillCallback,
           &PlayLayer::nightKingRefirshSkillCallback);
    // `strike` only starts the beams and returns, so this figure appears at the start of the
    // attack. `nightKingRefirshSkillCallback` puts the usual one back 1.8 s later.
    king->showBossFigure(kNightKingFigure, "finsh2", false);
}

void PlayLayer::nightKingSkillCallback(BlockSprite* target) {
    const int colour = drawColour(target->cell());
    // Everything that made the target special goes first, then the index and the glow get the same
    // new colour. `changeBlockImage` comes last so that it finds the finished state.
    target->removeChild(BlockTag::kColourBombOverlay);
    target->clearSpecial();
    target->set_orgSkillBlockIndex(SkillKind::None);
    target->setdontShuffleFlg(false);
    target->setImgIndex(colour);
    target->setglow_image_type(colour);
    target->changeBlockImage();
}

void PlayLayer::nightKingRefirshSkillCallback(BlockSprite* king) {
    PharaohRefirshSkillCallback(king);
    king->showBossFigure(kNightKingFigure, "block");
}

/// A colour by the stage's weights, which also hold keys, time bombs and objects.
int PlayLayer::drawColour(Cell cell) const {
    // Each attempt builds a throwaway block state from the stage's mapping and keeps the first
    // face that is a colour; a key or a time bomb just means another draw. The limit ends the loop
    // for a stage whose weights yield no colour, and 0 is then the answer.
    for (int attempt = 0; attempt < kMaxColourDraws; ++attempt) {
        const int face = BlockState(cell, mappingBlockIndex(cell), false, 0).getImgIndex();
        if (isColour(face)) return face;
    }
    return 0;
}

void PlayLayer::runMiniMonsters() {
    // A step that was cut short must not keep its blocks out of this turn's steps.
    for (BlockSprite* block : blocks) block->setmini_monster_move_count(0);
    bool moved = false;
    for (int code : {BlockCode::kMiniMonster, BlockCode::kStoneMiniMonster, BlockCode::kIceMiniMonster}) {
        for (BlockSprite* monster : blocks) {
            // Both partners of an exchange get a count of 1, which `endStep` clears only when
            // their actions finish, after this loop. So a monster met again in its new cell does
            // not step twice, and one that was pushed aside does not step at all this turn.
            if (monster->getImgIndex() != code || monster->getmini_monster_move_count() != 0) continue;
            idleSeconds = 0;
            const std::optional<int> direction = drawMiniMonsterStep(blocks, *monster);
            // No direction means that the monster has nowhere to go. It stays put, and the sound
            // is left out if that holds for all of them.
            if (!direction) continue;
            changeBlockPostionMiniMonster(monster, blocks[monster->cell() + kMiniMonsterSteps[*direction]], *direction);
            moved = true;
        }
    }
    if (moved) playSound("block_add_stone");
}

/// The two trade places, and the stone and the ice kind leave their mark on the block that is now behind them.
void PlayLayer::changeBlockPostionMiniMonster(BlockSprite* monster, BlockSprite* target, int direction) {
    // The exchange comes first, so that `cell()` below already names the place each of the two is
    // heading for.
    blocks.exchange(monster, target);
    for (BlockSprite* block : {monster, target}) {
        block->setmini_monster_move_count(1);
        seize(*block);
    }
    // One above its partner, so the monster is drawn over the block it trades places with.
    monster->setZOrder(target->zOrder() + 1);
    monster->runMiniMonAction(direction);
    monster->run(sequence(delay(0.5), moveTo(0.35, positionOfItem(monster->cell())), call([=] { endStep(*monster); })),
                 ActionTag::kLanding);

    // The kind is copied now, so the mark left at the end depends on what the monster was when the
    // step began and not on its later state.
    const int kind = monster->getImgIndex();
    const auto arrive = [=, this] {
        // The hold is lifted before the check, since a taken block gets no mark but must still be
        // let go.
        endStep(*target);
        if (target->isTaken()) return;
        if (kind == BlockCode::kStoneMiniMonster) addStonePoint(target);
        if (kind == BlockCode::kIceMiniMonster) addIceLayer(target);
    };
    // The target slides for 0.5 s and then waits 0.6 s, so stone or ice appears at 1.1 s, a
    // quarter of a second after the monster has landed (0.5 + 0.35). The plain kind leaves
    // nothing, and its partner is free at once.
    target->run(
        sequence(moveTo(0.5, positionOfItem(target->cell())), after(kind == BlockCode::kMiniMonster ? 0 : 0.6, arrive)),
        ActionTag::kLanding);
}

}  // namespace veloria
