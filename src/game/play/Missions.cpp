// The obstacles that missions count: darkness, ice with its beads, stones and keys.

#include <algorithm>

#include "game/app/Totals.h"
#include "game/board/Effects.h"
#include "game/play/PlayEffects.h"
#include "game/play/PlayLayer.h"
#include "game/play/Targets.h"

namespace veloria {
namespace {

/// The input code that makes the block anew, without its ice.
int codeUnderIce(const BlockState& block) {
    const int face = block.getImgIndex();
    if (block.isStone()) return stoneCode(std::max(block.get_stoneHp(), 1));
    return isColour(face) ? specialCode(face, block.get_orgSkillBlockIndex()) : face;
}

}  // namespace

/// Takes the new count if the mission is of one of these kinds. A mission that is done stays done.
void PlayLayer::updateMission(std::initializer_list<MissionKind> kinds, int count) {
    if (clearFlg || leaving || std::ranges::count(kinds, missionKind) == 0) return;
    missionCount = std::max(count, 0);
    setMissionCountLabel();
}

void PlayLayer::setMissionCountLabel() {
    hud.showMissionCount(missionCount);
    if (missionCount == 0) ClearGame();
}

/// Once at 0 the count stays there, like the next: ice that comes later is no part of the mission.
void PlayLayer::countIce(int change) {
    if (iceLeft != 0) updateMission({MissionKind::Ice, MissionKind::GrowingIce}, iceLeft = addHeld(iceLeft, change));
}

void PlayLayer::countStones(int change) {
    if (stonesLeft != 0)
        updateMission({MissionKind::Stones, MissionKind::GrowingStones}, stonesLeft = addHeld(stonesLeft, change));
}

void PlayLayer::createDarkTile(tileSprite* tile) {
    tile->setImgIndex(TileKind::DirtyDarkness);
    tile->showDarkness();
    updateMission({MissionKind::DirtyDarkness}, ++dirtyDarkTileCount);
}

void PlayLayer::checkDarkTile(BlockSprite* block) {
    tileSprite* tile = tiles[block->cell()];
    const TileKind darkness = tile->liveDarkness();
    if (darkness == TileKind::Plain) return;

    tile->setm_darkDeleteIngFlg(true);
    meltDarkness(*tile, [tile] {
        tile->setImgIndex(TileKind::Plain);
        tile->setm_darkDeleteIngFlg(false);
    });
    playSound("block_dark");
    if (darkness == TileKind::Darkness) {
        updateMission({MissionKind::Darkness}, --darkTileCount);
    } else {
        updateMission({MissionKind::DirtyDarkness}, --dirtyDarkTileCount);
    }
}

void PlayLayer::createIceBlock() {
    if (BlockSprite* block = drawIceTarget(*this)) addIceLayer(block);
}

void PlayLayer::addIceLayer(BlockSprite* block) {
    if (!block->geticeFlg()) countIce(1);
    block->freeze(block->get_iceHp() + 1);
    createIceTileParticle(*tiles[block->cell()]);
}

void PlayLayer::createStoneBlock() {
    if (BlockSprite* block = drawStoneTarget(*this)) addStonePoint(block);
}

void PlayLayer::addStonePoint(BlockSprite* block) {
    discardBlock(block);
    if (block->get_stoneHp() == 0) countStones(1);
    createNewBlock(block->cell(), stoneCode(block->get_stoneHp() + 1));
    createDarkTileParticle(*tiles[block->cell()]);
}

void PlayLayer::stoneBlockMatchBonusCallback(BlockSprite* stone) {
    discardBlock(stone);
    lastCheckBlockRemove(stone);
    if (stone->get_stoneHp() <= 1) return countStones(-1);

    // Out of play for a moment, so that the rest of the same match does not hit it again.
    BlockSprite* weaker = createNewBlock(stone->cell(), stoneCode(stone->get_stoneHp() - 1));
    weaker->setIcreated(false);
    weaker->run(after(0.35, [weaker] { weaker->setIcreated(true); }));
    weaker->run(jumpBy(0.15, {}, 2), ActionTag::kJolt);
}

void PlayLayer::iceBlockMatchBonusCallback(BlockSprite* block) {
    discardBlock(block);
    if (block->isKey()) --keysOnBoard;  // making it anew counts it again
    BlockSprite* thawed = createNewBlock(block->cell(), codeUnderIce(*block));
    if (block->get_iceHp() > 1) return thawed->freeze(block->get_iceHp() - 1);
    countIce(-1);
    if (thawed->isBead()) freeBead(thawed);
}

void PlayLayer::freeBead(BlockSprite* bead) {
    forgetBlock(bead);
    flyBead(*this, *bead, missionIconPoint());
    updateMission({MissionKind::Beads}, addHeld(beadTarget, -++beadsFound));
}

void PlayLayer::keyMissionFinshCallback(BlockSprite* key) {
    --keysOnBoard;
    key->setAnchor(kBottomCentre);
    normalParticle(*this, *key);
    key->removeFromParent();
    updateMission({MissionKind::Keys}, addHeld(keyTarget, -++keysCollected));
    playSound("block_find_ring");
}

}  // namespace veloria
