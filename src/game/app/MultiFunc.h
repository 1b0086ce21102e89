#pragma once

#include <string>

/// Calls into the app's Java part. Each returns at once; an answer, if any, reaches a listener of HostListeners.h.
namespace veloria::MultiFunc {

void kakaoLogin();
void kakaoLocalUser();
void kakaoFriends();
void kakaoLogout();
void kakaoUnregister();

/// `friendId` is the receiver's Kakao user id, `nickname` the player's.
void KakaoManager_sendHeartMessage(const std::string& friendId, const std::string& nickname);
void KakaoManager_sendGiveMeHeartMessage(const std::string& friendId, const std::string& nickname);
void KakaoManager_sendInvitationMessage(const std::string& friendId, const std::string& nickname);

void sendEmailMessage(const std::string& to, const std::string& subject, const std::string& body);
void KakaoPurchase(const std::string& productId);

/// Schedules the hearts-full notification; `seconds` is decimal text.
void notification_android_popup(const std::string& seconds);
void notification_cancel_android_popup();
/// Registers for push messages with the code "0", or declines them with "911".
void sendDeviceToken(const std::string& code, const std::string& userId);
/// Asks for the host's exit dialog.
void exit_back_buttion_touch_android(const std::string& argument = "0");

}  // namespace veloria::MultiFunc
