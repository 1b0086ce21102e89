/*
 * Turns the game's requests into calls of named Java methods on the host. Each function packs its
 * parameters into a list of strings and passes it through one of two helpers, which differ only in
 * the Java class they address: KakaoManager for account, message, mail and purchase calls,
 * Activity for notifications, the device token and the exit dialog. No function returns a result.
 */
#include "game/app/MultiFunc.h"

#include "game/app/GameApp.h"
#include "game/app/Host.h"

namespace veloria::MultiFunc {
namespace {

// Arguments carry no names on the way, so their order in the list is what tells them apart.
void callKakao(std::string_view method, const std::vector<std::string>& arguments = {}) {
    app().host.call(JavaClass::KakaoManager, method, arguments);
}

void callActivity(std::string_view method, const std::vector<std::string>& arguments = {}) {
    app().host.call(JavaClass::Activity, method, arguments);
}

}  // namespace

void kakaoLogin() { callKakao(java::kLogin); }
void kakaoLocalUser() { callKakao(java::kLocalUser); }
void kakaoFriends() { callKakao(java::kFriends); }
void kakaoLogout() { callKakao(java::kLogout); }
void kakaoUnregister() { callKakao(java::kUnregister); }

void KakaoManager_sendHeartMessage(const std::string& friendId, const std::string& nickname) {
    callKakao(java::kSendHeart, {friendId, nickname});
}

void KakaoManager_sendGiveMeHeartMessage(const std::string& friendId, const std::string& nickname) {
    callKakao(java::kAskForHeart, {friendId, nickname});
}

void KakaoManager_sendInvitationMessage(const std::string& friendId, const std::string& nickname) {
    callKakao(java::kInvite, {friendId, nickname});
}

void sendEmailMessage(const std::string& to, const std::string& subject, const std::string& body) {
    callKakao(java::kSendMail, {to, subject, body});
}

void KakaoPurchase(const std::string& productId) { callKakao(java::kPurchase, {productId}); }

// The count stays text, as the argument list holds strings only.
void notification_android_popup(const std::string& seconds) { callActivity(java::kScheduleNotification, {seconds}); }
void notification_cancel_android_popup() { callActivity(java::kCancelNotification); }

void sendDeviceToken(const std::string& code, const std::string& userId) {
    callActivity(java::kSendDeviceToken, {code, userId});
}

void exit_back_buttion_touch_android(const std::string& argument) { callActivity(java::kExitDialog, {argument}); }

}  // namespace veloria::MultiFunc
