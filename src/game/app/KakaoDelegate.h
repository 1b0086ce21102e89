#pragma once

#include <string>

/// The entry points through which the Java part answers; jni/ exports them under their JNI names. Any thread may
/// call them: each queues its work for the main thread, where it does nothing unless its target is on screen.
namespace veloria::KakaoDelegate {

void nativeLoginComplete();
void nativeLoginError();
void nativeLocalUserComplete(const std::string& userJson, const std::string& accessToken);
void nativeLocalUserError();
/// One friend who can be invited, as Base64 text of a JSON array.
void nativeFriendCppFunc(const std::string& text);
/// One friend who plays, in the same form.
void nativeAppFriendCppFunc(const std::string& text);
void nativeFriendLoadingFinish();

// A failure carries Kakao's error code as decimal text.
void nativeSendHeartComplete();
void nativeSendHeartFaile(const std::string& code);
void nativeSendGiveMeHeartComplete();
void nativeSendGiveMeHeartFaile(const std::string& code);
void nativeSenInviteComplete();
void nativeSendInviteFaile(const std::string& code);

void nativeBillingSystemDisabled();
void nativeBillingSystemCancel();
void nativeBillingFinshNotification(const std::string& purchaseJson, const std::string& signature);

}  // namespace veloria::KakaoDelegate
