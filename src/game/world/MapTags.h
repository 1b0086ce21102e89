#pragma once

namespace veloria::map_tag {

// Children of the world-map layer. Its pop-ups are in game/stage/Popup.h.
inline constexpr int kContainer = 10000;
inline constexpr int kBackdrop = 1998;
inline constexpr int kBottomBar = 2017;
inline constexpr int kTopBar = 2018;
inline constexpr int kCover = 2022;
inline constexpr int kFoundIcon = 2028;

/// Beside the three boxes of the top bar, which take 1 to 3.
inline constexpr int kAlbumButton = 4;

/// The one child of the container.
inline constexpr int kMap = 10010;

// Children of the map node.
inline constexpr int kSpotlight = 2016;
inline constexpr int kFlyingGate = 2025;
inline constexpr int kSea = 2035;
inline constexpr int kMirroredSea = 2036;
inline constexpr int kHint = 4910;
inline constexpr int kAvatar = 20000;
inline constexpr int kMonster = 30000;
inline constexpr int kMonsterSmoke = 30001;
inline constexpr int kFadingMonster = 30002;
inline constexpr int kOpenButton = 40000;        ///< plus the button's index
inline constexpr int kLockedButton = 50000;      ///< plus the button's index
inline constexpr int kFriendMarker = 60000;      ///< plus the stage number
inline constexpr int kStarsPerButton = 1000000;  ///< times the button's index, plus 1 to 3

}  // namespace veloria::map_tag
