#pragma once

// The tags and z-orders that the board and the stage rules both know.

namespace veloria {

/// Children of the play layer.
namespace BoardTag {
constexpr int kSelectionMarker = 30;
constexpr int kSelectionRing = 32;
constexpr int kMovesLabel = 40;
constexpr int kMissionIcon = 60;
constexpr int kMissionLabel = 70;
constexpr int kSkillEffect = 20;  ///< the flyer's faces, its star and marker, its blast's ring, a colour bomb's ring
constexpr int kUpsideDownSky = 4099;
constexpr int kItemShop = 1000007;  ///< the board takes no touch while it is open
}  // namespace BoardTag

/// Children of a block.
namespace BlockTag {
constexpr int kStyleOverlays[] = {10, 11};  ///< what a change of style takes off
constexpr int kColourBombOverlay = 20;
constexpr int kSpinningFace = 444;
constexpr int kCountLabel = 464;
constexpr int kCountBadge = 465;
constexpr int kGlow = 999;
constexpr int kIceCover = 4096;
constexpr int kSkeleton = 4414;
}  // namespace BlockTag

/// Children of a tile, and of its darkness.
namespace TileTag {
constexpr int kDarkness = 9;
constexpr int kFirstPuff = 10;
}  // namespace TileTag

/// Actions that run on a block.
namespace ActionTag {
constexpr int kBonusFire = 1280;  ///< a special that will set itself off in bonus time
constexpr int kJolt = 2048;       ///< a landing, a hit or a transformation
constexpr int kLanding = 2049;    ///< the wait for a fall's end; also a mini monster's step
constexpr int kFall = 4001;
constexpr int kHintHop = 4490;
constexpr int kTremble = 4491;
}  // namespace ActionTag

/// On the play layer.
namespace BoardZ {
constexpr int kSky = 6;
constexpr int kVeil = 7;
constexpr int kFrame = 8;
constexpr int kTile = 9;  ///< also markers, and the blocks that the refill drops in
constexpr int kBlock = 10;
constexpr int kParticles = 33;
constexpr int kFlash = 35;  ///< transformations, score labels and mission objects in flight
constexpr int kSparkle = 36;
constexpr int kSelectionRing = 40;
constexpr int kShuffleGlow = 40;
constexpr int kRaised = 50;  ///< blocks in a shuffle
constexpr int kSelectionMarker = 100;
constexpr int kBanner = 101;
}  // namespace BoardZ

}  // namespace veloria
