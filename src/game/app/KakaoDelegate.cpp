/*
 * Routes answers from the Java side to the screen that waits for them. Each entry point picks a
 * listener method and a path of node tags; deliver() queues a task that walks the path from the
 * running scene and calls the method if the node found implements that listener. Login and friend
 * answers go to the title layer, message results to a pop-up on the world layer, billing results
 * to the crystal shop. Profile data and purchases are also handed to the app itself, which needs
 * no screen.
 */
#include "game/app/KakaoDelegate.h"

#include "engine/core/MainThread.h"
#include "engine/scene/Director.h"
#include "game/app/GameApp.h"
#include "game/app/HostListeners.h"
#include "game/app/Text.h"

namespace veloria::KakaoDelegate {
namespace {

/// Follows `tags` down from the running scene.
template <class Listener>
Listener* find(const std::vector<int>& tags) {
    Node* node = director().runningScene();
    // One missing tag makes the node null for the rest of the walk, and dynamic_cast of null is
    // null again.
    for (const int tag : tags) node = node ? node->child(tag) : nullptr;
    return dynamic_cast<Listener*>(node);
}

// The path is resolved when the task runs, not when it is queued, so a pop-up closed in between is
// simply not found. [=] copies the arguments, because the caller's strings may be gone by then.
template <class Listener, class... Parameters, class... Arguments>
void deliver(std::vector<int> tags, void (Listener::*member)(Parameters...), Arguments... arguments) {
    runOnMainThread([=] {
        if (Listener* listener = find<Listener>(tags)) (listener->*member)(arguments...);
    });
}

void tellTitle(auto member, auto... arguments) { deliver({kTitleLayerTag}, member, arguments...); }

void tellMessageSent(int popupTag) { deliver({kWorldLayerTag, popupTag}, &KakaoMessageListener::reciveBonusMessage); }

void tellMessageFailed(int popupTag, const std::string& code) {
    deliver({kWorldLayerTag, popupTag}, &KakaoMessageListener::sendKakaoMessageFaile, leadingNumber(code));
}

void tellCrystalShop(void (BillingListener::*member)()) {
    // The shop can stand on either layer. Both paths are tried, and one without a shop does
    // nothing.
    for (const int layerTag : {kWorldLayerTag, kPlayLayerTag}) deliver({layerTag, kCrystalShopTag}, member);
}

}  // namespace

void nativeLoginComplete() { tellTitle(&KakaoLoginListener::kakaoLoginComplete); }
void nativeLoginError() { tellTitle(&KakaoLoginListener::kakaoLoginError); }

void nativeLocalUserComplete(const std::string& userJson, const std::string& accessToken) {
    // Queued apart from the listener's call, so the app gets the profile even when no title layer
    // is there.
    runOnMainThread([userJson] { app().callback_login_info(userJson); });
    tellTitle(&KakaoLoginListener::kakaoLocalUserComplete, userJson, accessToken);
}

void nativeLocalUserError() { tellTitle(&KakaoLoginListener::kakaoLoginError); }

void nativeFriendCppFunc(const std::string& text) { tellTitle(&KakaoLoginListener::callback_android_add_friend, text); }

void nativeAppFriendCppFunc(const std::string& text) {
    tellTitle(&KakaoLoginListener::callback_android_add_Appfriend, text);
}

void nativeFriendLoadingFinish() { tellTitle(&KakaoLoginListener::kakaoFriendsComplete); }

void nativeSendHeartComplete() { tellMessageSent(kGiftHeartTag); }
void nativeSendHeartFaile(const std::string& code) { tellMessageFailed(kGiftHeartTag, code); }
void nativeSendGiveMeHeartComplete() { tellMessageSent(kAskHeartTag); }
void nativeSendGiveMeHeartFaile(const std::string& code) { tellMessageFailed(kAskHeartTag, code); }
void nativeSenInviteComplete() { tellMessageSent(kInviteTag); }
void nativeSendInviteFaile(const std::string& code) { tellMessageFailed(kInviteTag, code); }

void nativeBillingSystemDisabled() {
    tellCrystalShop(&BillingListener::callback_android_AndroidNative_BillingSystemDisabled);
}

void nativeBillingSystemCancel() { nativeBillingSystemDisabled(); }

void nativeBillingFinshNotification(const std::string& purchaseJson, const std::string& signature) {
    // The player has paid, so it is recorded whether or not a shop is there to hear of it.
    runOnMainThread([=] { app().pendingPurchase.record(purchaseJson, signature); });
    tellCrystalShop(&BillingListener::callback_android_AndroidNativeBillingSuccessNotification);
}

}  // namespace veloria::KakaoDelegate
