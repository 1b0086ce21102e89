#pragma once

#include "game/board/BlockSprite.h"

// What the board's events look like. Every effect removes itself and changes no state.

namespace veloria {

/// A self-removing particle effect on the layer.
ParticleSystem* addParticles(Node& layer, std::string_view plist, Vec2 at, int z = BoardZ::kParticles);

/// A beam of light from one point to another whose particles spread over `length`.
void addBeam(Node& layer, Vec2 from, Vec2 to, float length);

/// The frame that throbs around a chosen block, until its owner removes it.
Sprite* selectionMarker();

/// A ring that grows from nothing and fades. Both waits count from the start.
struct Ring {
    float growWait;
    float growSeconds;
    float scale;
    float fadeWait;
    float fadeSeconds;
};
Sprite* addRing(Node& layer, Vec2 at, const Ring& ring, int z = BoardZ::kBlock);

/// A faint ring and three sprays in `colour`, two of which a `material` ("ice") replaces by its own.
void addBurst(Node& layer, Vec2 centre, Vec2 sparksAt, int colour, const std::string& material = {});
/// Its two halves, for a caller that puts them on different nodes: the ring with the sparks, and the other two sprays.
void addBurstRing(Node& layer, Vec2 centre, Vec2 sparksAt, int colour, const std::string& material = {});
void addBurstSprays(Node& layer, Vec2 centre, int colour, const std::string& material = {});
/// The burst of a block that is removed or hit.
void normalParticle(Node& layer, const BlockSprite& block);
/// The puff where a swap sets the block down.
void swapParticleCallback(Node& layer, const BlockSprite& block, Vec2 at);

/// The flash of a block that has just turned special, and the file of its coloured part.
void transformationParticles(Node& layer, const BlockSprite& block);
std::string changeBlockStypeParticleFileName(int code);

/// The sparkle, and the burst in its colour, of a special that is about to fire.
void sp_particle(BlockSprite& block);
void sp_bumb_particle(BlockSprite& block);

/// Has a block pulse while it waits for its end, unless ice holds it.
void SP_ddd_block(BlockSprite& block, int pulses = 52, float halfPulseSeconds = 0.11);
void stopTremble(BlockSprite& block);

/// The streak of a sweep, running out from `at` in one of the four directions.
void addStreakSprite(Node& layer, Vec2 at, Cell direction);
/// Its particles, running out both ways along `axis`.
void addStreakParticles(Node& layer, Vec2 at, Cell axis);

/// The spinning faces on a flyer that looks for a target, and the star that it then sends.
void showFlyerSearch(Node& layer, BlockSprite& flyer);
void launchStar(Node& layer, const BlockSprite& flyer, const BlockSprite& target);

}  // namespace veloria
