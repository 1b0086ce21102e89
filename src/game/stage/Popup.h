#pragma once

#include <string_view>

#include "game/app/HostListeners.h"
#include "game/app/Notifications.h"
#include "game/app/Ui.h"
#include "game/board/BoardTags.h"

namespace veloria {

/// How a framed pop-up comes in.
enum class PopupEntryMode {
    Drop = 1,
    FromRight = 2,
    DropInPlay = 3,  ///< the crystal shop, from the fail pop-up
    FromLeft = 4,
    DropFromItemShop = 5,  ///< the crystal shop, from the item shop
};

/// The payload of a closing notification.
enum PopupExitCode {
    kExitClosed = 1,
    kExitSwitched = 2,  ///< another pop-up is on its way, so the opener must not restore its own screen
    kExitSpecialStage = 3,
    kExitToItemShop = 5,
};

/// Payloads of the "reOpen…" notifications: how the next pop-up is to come in.
enum ReopenPayload { kReopenFromRight = 1, kReopenFromLeft = 4, kReopenDropping = 5 };

/// The tag and z-order under which an opener adds a pop-up.
struct PopupTag {
    int tag;
    int z;

    constexpr operator Placement() const { return {.z = z, .tag = tag}; }
};

namespace popup {

// On the world map.
inline constexpr PopupTag kStory{2014, 500};  ///< NpcLayer and NextStageLayer
inline constexpr PopupTag kReady{2015, 600};
inline constexpr PopupTag kCrystalShop{kCrystalShopTag, 700};
inline constexpr PopupTag kHeartShop{2020, 700};
inline constexpr PopupTag kResult{2021, 500};
inline constexpr PopupTag kStartCutScene{2023, 700};
inline constexpr PopupTag kClearCutScene{2024, 700};
inline constexpr PopupTag kStarRanking{2026, 700};
inline constexpr PopupTag kSpecialStageFound{2027, 500};
inline constexpr PopupTag kAlbum{2029, 500};
inline constexpr PopupTag kGiftHeart{kGiftHeartTag, 700};
inline constexpr PopupTag kInvite{kInviteTag, 700};
inline constexpr PopupTag kMailBox{2032, 700};
inline constexpr PopupTag kSetup{2033, 700};
inline constexpr PopupTag kWorldStrip{2034, 100000};
inline constexpr PopupTag kAskHeart{kAskHeartTag, 700};

// In play.
inline constexpr PopupTag kPause{2014, 101};
inline constexpr PopupTag kCrystalShopInPlay{kCrystalShopTag, 10001};
inline constexpr PopupTag kStartMessage{1000006, 10001};
inline constexpr PopupTag kItemShop{BoardTag::kItemShop, 10001};

}  // namespace popup

/// Has the world map play its next button sound.
inline void postButtonSound() { post(notification::kWorldMapUISoundCall); }
/// Has the world map show the network-error pop-up.
inline void postNetworkError() { post(notification::kConnectInternetErrorWorldLayerCall); }

/// The base of every pop-up and overlay. Its opener makes it with `create()`, adds it under its PopupTag, calls the
/// builder that is named after the class, and removes it when its closing notification arrives:
///
///     add(ChargeHeartLayer::create(), popup::kHeartShop)->ChargeHeartLayerLayer(PopupEntryMode::Drop);
class Popup : public Layer {
protected:
    Popup();

    /// The back key was pressed.
    virtual void onBackKey() {}

    /// The loading indicator, in the middle of the screen.
    Sprite* addSpinner() { return add(spinner(), {.at = screenCenter(), .z = 100, .scale = 0.5}); }

    /// Set from the first close or switch on, and while the pop-up waits for an answer. It then takes no input.
    bool closing = false;
};

/// The window-sized dark sheet that carries a pop-up's content, one screen above its place.
Sprite* popupPanel(int opacity);
/// How such a panel comes in during play.
ActionPtr quickDrop();

}  // namespace veloria
