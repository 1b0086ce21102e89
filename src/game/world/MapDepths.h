#pragma once

/// What is drawn over what on the world map. The scenery and the heroine take their z-orders from the layout.
namespace veloria::map_z {

// Children of the world-map layer. Its pop-ups are in game/stage/Popup.h.
inline constexpr int kContainer = 1;
inline constexpr int kDarkening = 3;
inline constexpr int kBackdrop = 6;
inline constexpr int kBars = 400;
inline constexpr int kCover = 500;
inline constexpr int kFoundIcon = 500;
inline constexpr int kAlbumReturn = 1000;
inline constexpr int kSpinner = 100000;

// Children of the map node.
inline constexpr int kPainting = 2;
inline constexpr int kPrologueHint = 4;
inline constexpr int kButton = 10;
inline constexpr int kHint = 100;
inline constexpr int kMonsterSmoke = 299;
inline constexpr int kNewMonster = 300;
inline constexpr int kTakeOffBurst = 300;
inline constexpr int kStumbleBurst = 301;
inline constexpr int kTapMarker = 310;
inline constexpr int kFriendMarker = 350;
inline constexpr int kMonster = 350;
inline constexpr int kFlyingGate = 351;
inline constexpr int kFlyingAvatar = 352;
inline constexpr int kRetreatingMonster = 360;
inline constexpr int kLastGate = 360;
inline constexpr int kSpotlightSparkle = 599;
inline constexpr int kSpotlight = 600;

}  // namespace veloria::map_z
