/*
 * Builds the sprites and particle systems that show what happens on the board, and hands them
 * timed actions that move, scale and fade them. Callers pass a node to draw on and a place, or a
 * block from which colour, material and place are read. Separate actions run on one sprite play
 * side by side, while the steps of a sequence follow each other, so a sprite's life ends with
 * whichever action removes it. The flyer effects start from the position stored on the flyer,
 * which has to be set before they are called.
 */
#include "game/board/Effects.h"

namespace veloria {
namespace {

constexpr std::string_view kCirclePicture = "circle_ring.png";
constexpr float kStreakReach = 400;
constexpr int kFaceZ = 100;

/// Effects come in the six colours; whatever has none borrows the first.
int effectColour(const BlockState& block) { return isColour(block.getImgIndex()) ? block.getImgIndex() : 0; }

// These files count from 1, so colour 0 uses match_normal_1; the block_ and bumb_block_ files
// count from 0.
std::string burstFile(int colour) { return fmt::format("match_normal_{}.plist", colour + 1); }

/// A material ("ice") has its own sprays in place of the coloured ones.
std::string burstVariant(int number, const std::string& material) {
    return material.empty() ? std::to_string(number) : material;
}

ParticleSystem* addSpray(Node& layer, const std::string& plist, Vec2 at) {
    ParticleSystem* system = addParticles(layer, plist, at);
    system->run(sequence(delay(1.5), removeSelf()));
    return system;
}

Vec2 streakOffset(Cell direction) { return Vec2{direction.col, direction.row} * kStreakReach; }

// Turns by `degrees` every half second and never ends by itself, so something else has to remove
// the sprite or the action.
EndlessAction spin(float degrees) { return repeatForever(rotateBy(0.5, degrees)); }

// A colour bomb's own face code is no colour, so the flyer face takes the colour code stored on
// it.
Sprite* flyerFace(const BlockSprite& flyer) {
    const int colour = flyer.isColourBomb() ? flyer.getSP_5_block_index() : flyer.getImgIndex();
    return sprite(blockFrameName(specialCode(colour, SkillKind::Flyer)));
}

// The stored position, not the present one, gives all stars of one flyer the same start.
Sprite* addFaceAtLaunchPoint(Node& layer, const BlockSprite& flyer) {
    const Vec2 launchPoint{flyer.getTamboPostionX(), flyer.getTamboPostionY() + flyer.height() / 2};
    return layer.add(flyerFace(flyer), {.at = launchPoint, .z = BoardZ::kParticles, .tag = BoardTag::kSkillEffect});
}

void TamboSpriteMarker(Node& layer, Vec2 at) {
    layer.add(sprite("block_star.png"), {.at = at, .z = BoardZ::kSparkle, .tag = BoardTag::kSkillEffect, .scale = 0.7})
        ->run(sequence(together(scaleTo(0.5, 1.2), fadeOut(0.5)), removeSelf()));
}

}  // namespace

ParticleSystem* addParticles(Node& layer, std::string_view plist, Vec2 at, int z) {
    return layer.add(particles(plist), {.at = at, .z = z});
}

void addBeam(Node& layer, Vec2 from, Vec2 to, float length) {
    ParticleSystem* beam = addParticles(layer, "light_particle.plist", midpoint(from, to));
    // The y difference is reversed, as a rotation that counts clockwise needs: a target straight
    // above gives -90 degrees.
    beam->setRotation(toDegrees(std::atan2(from.y - to.y, to.x - from.x)));
    // The particles start from the midpoint, so half the length to either side reaches both ends.
    beam->recipe().positionVariance = {length / 2, 0};
}

Sprite* selectionMarker() {
    Sprite* marker = sprite("select_block.png");
    marker->run(repeatForever(sequence(scaleTo(0.2, 0.85), scaleTo(0.2, 0.9))));
    return marker;
}

// Growth and fading run on separate clocks. With {0, 0.5, 1.5, 0.25, 0.3} the ring is full size at
// 0.5 s and gone at 0.55 s; a fade that ended sooner would cut the growth short.
Sprite* addRing(Node& layer, Vec2 at, const Ring& ring, int z) {
    Sprite* circle = layer.add(sprite(kCirclePicture), {.at = at, .z = z, .scale = 0});
    circle->run(sequence(delay(ring.growWait), scaleTo(ring.growSeconds, ring.scale)));
    circle->run(fadeOutAndRemove(ring.fadeSeconds, ring.fadeWait));
    return circle;
}

void addBurst(Node& layer, Vec2 centre, Vec2 sparksAt, int colour, const std::string& material) {
    addBurstRing(layer, centre, sparksAt, colour, material);
    addBurstSprays(layer, centre, colour, material);
}

void addBurstRing(Node& layer, Vec2 centre, Vec2 sparksAt, int colour, const std::string& material) {
    Sprite* ring =
        layer.add(sprite(kCirclePicture), {.at = centre, .z = BoardZ::kParticles, .scale = 0, .opacity = 20});
    ring->run(sequence(scaleTo(0.3, 1.2), scaleTo(0.3, 1.4)));
    ring->run(sequence(fadeTo(0.4, 10), fadeOutAndRemove(1.5)));
    addSpray(layer, fmt::format("match_normal_sec_{}.plist", burstVariant(colour + 1, material)), sparksAt);
}

void addBurstSprays(Node& layer, Vec2 centre, int colour, const std::string& material) {
    addSpray(layer, fmt::format("block_{}_particle.plist", burstVariant(colour, material)), centre);
    addSpray(layer, burstFile(colour), centre)->recipe().maxParticles = 10;
}

// Ice goes before stone, so an iced stone bursts as ice. The sparks start two thirds of the
// block's height above its position.
void normalParticle(Node& layer, const BlockSprite& block) {
    const int colour = block.geticeFlg() ? 0 : effectColour(block);
    const std::string material = block.geticeFlg() ? "ice" : block.isStone() ? "33" : "";
    addBurst(layer, block.centre(), block.position() + Vec2{0, block.height() / 1.5}, colour, material);
}

void swapParticleCallback(Node& layer, const BlockSprite& block, Vec2 at) {
    ParticleRecipe& recipe =
        layer.add(attachedParticles(burstFile(effectColour(block))), {.at = at, .z = BoardZ::kParticles})->recipe();
    recipe.startSize.mean = 30;
    recipe.speed.variance = 0;
}

void transformationParticles(Node& layer, const BlockSprite& block) {
    addParticles(layer, "change_block_1.plist", block.centre(), BoardZ::kFlash);
    addParticles(layer, changeBlockStypeParticleFileName(block.getImgIndex()), block.centre(), BoardZ::kSparkle);
}

// Codes without a colour share file 5 with colour 4, unlike effectColour, which falls back to the
// first colour.
std::string changeBlockStypeParticleFileName(int code) {
    return fmt::format("change_block_stype_{}.plist", isColour(code) ? code + 1 : 5);
}

void sp_particle(BlockSprite& block) { addParticles(block, "sp_particle.plist", block.contentCenter()); }

void sp_bumb_particle(BlockSprite& block) {
    const std::string plist = fmt::format("bumb_block_{}_particle.plist", effectColour(block));
    addParticles(block, plist, block.contentCenter(), block.zOrder() + 1);
}

// The default of 52 pulses lasts 11.44 s, longer than the waits it accompanies. The tag lets
// stopTremble end it early.
void SP_ddd_block(BlockSprite& block, int pulses, float halfPulseSeconds) {
    if (block.geticeFlg()) return;
    std::vector<ActionPtr> steps;
    for (int i = 0; i < pulses; ++i) {
        steps.push_back(scaleTo(halfPulseSeconds, 0.95));
        steps.push_back(scaleTo(halfPulseSeconds, 1));
    }
    block.run(sequence(std::move(steps)), ActionTag::kTremble);
}

// A block can carry several trembles, as SP_ddd_block adds one without ending the last, hence the
// loop. Stopping midway would leave the block slightly shrunk, so its scale is reset.
void stopTremble(BlockSprite& block) {
    while (block.hasAction(ActionTag::kTremble)) {
        block.stopAction(ActionTag::kTremble);
        block.setScale(1);
    }
}

void addStreakSprite(Node& layer, Vec2 at, Cell direction) {
    const bool upright = direction.col == 0;
    const int picture = upright ? 2 - direction.row : 3 - direction.col;  // 1 up, 2 right, 3 down, 4 left
    // Anchors the trailing edge at `at`, so that the streak grows outward only: right gives (0,
    // 0.5), up gives (0.5, 0).
    const Vec2 tail{0.5 - direction.col * 0.5, 0.5 - direction.row * 0.5};
    Sprite* streak = layer.add(sprite(fmt::format("bumb_go_{}.png", picture)),
                               {.at = at, .z = BoardZ::kParticles, .anchor = tail, .scaleY = 0});
    streak->run(sequence(upright ? scaleTo(0.5, 2.5, 4) : scaleTo(0.5, 4, 2.5), moveBy(0.6, streakOffset(direction)),
                         removeSelf()));
    streak->run(sequence(delay(0.1), fadeOut(0.6)));
}

void addStreakParticles(Node& layer, Vec2 at, Cell axis) {
    for (Cell direction : {axis, -axis}) {
        addParticles(layer, "up_bumb_particle.plist", at)
            ->run(sequence(delay(0.2), moveBy(0.8, streakOffset(direction))));
    }
}

// The face added to the flyer spins until SP_Tambo_Kill_block removes it by its tag; the ghost on
// the layer turns the other way and removes itself.
void showFlyerSearch(Node& layer, BlockSprite& flyer) {
    flyer
        .add(flyerFace(flyer),
             {.at = flyer.contentCenter(), .z = kFaceZ, .tag = BlockTag::kSpinningFace, .opacity = 150})
        ->run(spin(-360));

    const float seconds = flyer.get_bumbBig4GBumbTypeFlg() ? 1 : 0.5;
    Sprite* ghost = addFaceAtLaunchPoint(layer, flyer);
    ghost->run(spin(360));
    ghost->run(sequence(together(fadeTo(seconds, 150), scaleTo(seconds, 0.5)), removeSelf()));
}

// The star swells and waits for 0.5 s, then flies for 0.2 s to where the target stood at launch.
// It lands at 0.7 s, ahead of the hit that SP_Tambo_Kill_block sets for 0.9 s. The marker reads
// the star's position, so it has to come before the removal.
void launchStar(Node& layer, const BlockSprite& flyer, const BlockSprite& target) {
    playSound("block_star_fly");
    const float turn = flyer.getCol() < target.getCol() ? 360 : -360;
    Sprite* star = addFaceAtLaunchPoint(layer, flyer);
    star->run(sequence(scaleTo(0.1, 1.5), delay(0.4), easeInOut(moveTo(0.2, target.centre()), 2),
                       call([&layer, star] { TamboSpriteMarker(layer, star->position()); }), removeSelf()));
    star->run(sequence(delay(0.3), scaleTo(0.3, 0.9)));
    // Winds up two turns against the direction of the later spin.
    star->run(rotateBy(0.3, -2 * turn));
    star->run(after(0.4, [star, turn] {
        playSound("block_star_attack");
        star->run(spin(turn));
    }));
}

}  // namespace veloria
