/*
 * Draws the stage's events as short-lived nodes on a layer, a block or a tile, and keeps no state
 * of its own. Floating points share popUp, whose labels remove themselves when their sequence
 * ends. The melting darkness and the flying bead likewise end in their own removal, so callers
 * have nothing to clean up. Hammer marks are different: they stay until the next call of
 * highlightBlocks finds them by their tags.
 */
#include "game/play/PlayEffects.h"

#include "game/board/Effects.h"
#include "game/play/PlayTags.h"
#include "game/stage/RankingRow.h"

namespace veloria {
namespace {

constexpr int kAboveBlockZ = 40;
constexpr TextStyle kPointsStyle{.outline = 1, .outlineOpacity = 30};
constexpr Ring kBeadRing{0.01, 0.8, 6.5, 0.1, 0.6};

// The text starts at scale 0, so it is unseen during `wait`. Match points take 0.2 + 0.7 + 0.2 +
// 0.2 = 1.3 s; bonus points wait 0.5 s and stay 0.2 s, which also makes 1.3 s.
void popUp(Node& layer, Label* text, Vec2 at, float wait, ActionPtr stay) {
    layer.add(text, {.at = at, .z = BoardZ::kFlash, .scale = 0})
        ->run(
            sequence(delay(wait), scaleTo(0.2, 1), std::move(stay), scaleTo(0.2, 1.1), scaleTo(0.2, 0), removeSelf()));
}

void puff(tileSprite& tile, std::string_view plist) {
    addParticles(tile, plist, {tile.width() / 2 + 1, tile.width() / 2 - 3});
}

}  // namespace

void floatMatchPoints(Node& layer, Vec2 at, int points) {
    const std::string text = std::to_string(points * kShownPerPoint);
    Label* shadow = label(text, 16, {.color = {101, 101, 101}});
    shadow->setOpacity(150);
    // The shadow runs the same timing and move as the text, so it keeps its offset of one point
    // right and down.
    popUp(layer, shadow, at + Vec2{1, -1}, 0, moveBy(0.7, {0, 16}));
    popUp(layer, label(text, 16, kPointsStyle), at, 0, moveBy(0.7, {0, 16}));
}

void floatBonusPoints(Node& layer, Vec2 at, int points) {
    popUp(layer, label(fmt::format("Bonus\n+{}", points * kShownPerPoint), 9, kPointsStyle), at, 0.5, delay(0.2));
}

ParticleSystem* sparkle(BlockSprite& block) {
    ParticleSystem* system =
        addParticles(block, "light_main_particle2.plist", block.contentCenter() - Vec2{2, 0}, kAboveBlockZ);
    // Set on the finished system, so these sizes replace those of the particle file.
    system->recipe().startSize = {8, 5};
    system->recipe().endSize = {5, 2};
    return system;
}

void showCount(BlockSprite& block, int count) {
    // A block without a count label is left as it is.
    if (auto* text = block.child<Label>(BlockTag::kCountLabel)) text->setText(std::to_string(count));
}

void hideCountFor(BlockSprite& boss, float wait) {
    for (int tag : {BlockTag::kCountLabel, BlockTag::kCountBadge}) {
        Node* part = boss.child(tag);
        if (!part) continue;
        // An earlier fade may still be running and would work against the new one.
        part->stopAllActions();
        part->setOpacity(0);
        part->run(fadeInAfter(wait, 0.5));
    }
}

void createIceTileParticle(tileSprite& tile) { puff(tile, "change_dark2.plist"); }

void createDarkTileParticle(tileSprite& tile) { puff(tile, "change_dark3.plist"); }

// The tile must have its darkness child, which is used unchecked. The wisps shrink in 2 s, the
// fade takes 3 s and the growth 3.4 s, so all have ended when `onEnd` runs at 3.5 s; the node goes
// after that.
void meltDarkness(tileSprite& tile, std::function<void()> onEnd) {
    addParticles(tile, "change_dark.plist", tile.contentCenter());
    Node* darkness = tile.child(TileTag::kDarkness);
    for (const Ref<Node>& wisp : darkness->children()) {
        wisp->stopAllActions();
        wisp->run(scaleTo(2, 0));
    }
    darkness->stopAllActions();
    darkness->run(together(fadeOut(3), scaleTo(3.4, 1.5)));
    darkness->run(sequence(after(3.5, std::move(onEnd)), removeSelf()));
}

void flyBead(Node& layer, BlockSprite& bead, Vec2 missionIcon) {
    // Called when the flight ends, long after this function has returned, so the icon's point is
    // copied; the layer is held by reference and must still exist.
    const auto iceBallMissionFinshCallback = [&layer, missionIcon] {
        addParticles(layer, "five_sp_particle.plist", missionIcon + Vec2{0, 20});
        playSound("change_block0");
    };
    // Anchored at its middle, the bead grows in place, and position() below means its centre.
    bead.place({.at = bead.centre(), .z = BoardZ::kFlash, .anchor = {0.5, 0.5}});
    // Growing and shrinking take 1.2 + 0.4 = 1.6 s, as long as the flight that runs beside them,
    // so the bead lands at its normal size.
    bead.run(sequence(scaleTo(1.2, 3), scaleTo(0.4, 1)));
    bead.run(sequence(easeInOut(moveTo(1.6, missionIcon + Vec2{0, 22}), 2), call(iceBallMissionFinshCallback),
                      removeSelf()));
    addParticles(layer, "five_sp_particle.plist", bead.position());
    addRing(layer, bead.position(), kBeadRing, BoardZ::kParticles);
    playSound("block_find_ring");
}

// An empty list just clears the old marks, and then `tagOf` may be empty too. Otherwise it must be
// callable and return tags within the highlight range, or the next call would not find the marks.
void highlightBlocks(Node& layer, const BlockList& blocks, const std::function<int(const BlockState&)>& tagOf) {
    // Gathered first, because removing a node changes the list of children being walked.
    std::vector<Node*> old;
    for (const Ref<Node>& node : layer.children()) {
        if (node->tag() >= PlayTag::kFirstItemHighlight && node->tag() <= PlayTag::kLastItemHighlight) {
            old.push_back(node.get());
        }
    }
    for (Node* node : old) node->removeFromParent();
    for (const BlockSprite* block : blocks) {
        Sprite* mark = layer.add(sprite("in_tile_itemsel.png"),
                                 {.at = block->centre(), .z = BoardZ::kTile, .tag = tagOf(*block), .opacity = 200});
        mark->add(selectionMarker(), {.at = mark->contentCenter(), .scale = 0.7, .opacity = 50});
    }
}

}  // namespace veloria
