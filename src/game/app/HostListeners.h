#pragma once

#include <string>

// The Java part's answers find their node by tag in the running scene and call it, on the main thread, through one
// of these interfaces. A node only has to derive from its interface (publicly) and carry its tag.

namespace veloria {

inline constexpr int kCrystalShopTag = 2019;  ///< on the world-map layer or the play layer
inline constexpr int kGiftHeartTag = 2030;    ///< on the world-map layer, like the next two
inline constexpr int kInviteTag = 2031;
inline constexpr int kAskHeartTag = 2037;

/// The title layer.
class KakaoLoginListener {
public:
    virtual void kakaoLoginComplete() = 0;
    /// The log-in, or the request for the local user, has failed.
    virtual void kakaoLoginError() = 0;
    virtual void kakaoLocalUserComplete(const std::string& userJson, const std::string& accessToken) = 0;
    /// One friend who can be invited, as Base64 text of a JSON array.
    virtual void callback_android_add_friend(const std::string& text) = 0;
    /// One friend who plays, in the same form.
    virtual void callback_android_add_Appfriend(const std::string& text) = 0;
    virtual void kakaoFriendsComplete() = 0;

protected:
    ~KakaoLoginListener() = default;
};

/// The send-heart, ask-heart and invitation pop-ups.
class KakaoMessageListener {
public:
    /// The message was sent.
    virtual void reciveBonusMessage() = 0;
    virtual void sendKakaoMessageFaile(int code) = 0;

protected:
    ~KakaoMessageListener() = default;
};

/// The crystal shop.
class BillingListener {
public:
    /// Billing is unavailable, or the player cancelled.
    virtual void callback_android_AndroidNative_BillingSystemDisabled() = 0;
    /// A purchase has finished, and is in GameApp::pendingPurchase.
    virtual void callback_android_AndroidNativeBillingSuccessNotification() = 0;

protected:
    ~BillingListener() = default;
};

}  // namespace veloria
