#pragma once

// The tags and z-orders of the play layer's children, beside those of BoardTags.h and Popup.h.

namespace veloria {

namespace PlayTag {
constexpr int kTopBar = 50;
constexpr int kFirstStar = 56;
constexpr int kScoreLabel = 72;
constexpr int kFirstItemButton = 101;
constexpr int kOptionMenu = 119;
constexpr int kFirstStarBar = 400;
constexpr int kFirstItemHighlight = 600;  ///< the marks of a hammer's area run to 681
constexpr int kLastItemHighlight = 681;
constexpr int kMovesCaption = 1000003;
constexpr int kFailPopup = 1000004;
constexpr int kContinueSpinner = 1000005;
constexpr int kItemPanel = 1000008;
constexpr int kFirstItemMenu = 4110121;
constexpr int kFirstItemBadge = 4210121;
constexpr int kFirstItemCount = 4310121;
constexpr int kHelpText = 19834759;
constexpr int kFirstItemRing = 90011201;
}  // namespace PlayTag

namespace PlayZ {
constexpr int kBackdrop = 6;
constexpr int kOptionMenu = 8;  ///< above the veil of an upside-down stage
constexpr int kHud = 10;
constexpr int kMoves = 11;
constexpr int kItemRing = 12;
constexpr int kItemButton = 13;
constexpr int kItemCount = 14;
constexpr int kActingBoss = 34;
constexpr int kHelpText = 100;
constexpr int kBanner = 1000;
constexpr int kPanel = 10000;
constexpr int kItemSpinner = 100000000;
}  // namespace PlayZ

}  // namespace veloria
