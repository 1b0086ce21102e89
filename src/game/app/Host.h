#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veloria {

enum class JavaClass { KakaoManager, Activity };

/// The seam between the game and the app's Java part: static methods that take and give strings. JNI stands behind
/// it on a phone, a stand-in on the desktop. Called on the main thread; answers come back through KakaoDelegate.h.
class Host {
public:
    virtual ~Host() = default;

    /// Calls a method that returns nothing. A method that the host lacks does nothing.
    virtual void call(JavaClass owner, std::string_view method, const std::vector<std::string>& arguments) = 0;
    /// Calls a method without arguments that returns a string. Nothing when the host lacks it.
    virtual std::optional<std::string> ask(JavaClass owner, std::string_view method) = 0;
};

/// The names of the Java part's methods.
namespace java {

// Of the Kakao manager.
inline constexpr std::string_view kLogin = "KakaoManager_LoginKakao";
inline constexpr std::string_view kLocalUser = "KakaoManager_LocalUser";
inline constexpr std::string_view kFriends = "KakaoManager_getFriendsKaKao";
inline constexpr std::string_view kLogout = "KakaoManager_Logout";
inline constexpr std::string_view kUnregister = "KakaoManager_Unregister";
inline constexpr std::string_view kSendHeart = "KakaoManager_SendHaertMsg";
inline constexpr std::string_view kAskForHeart = "KakaoManager_SendGiveMeHaertMsg";
inline constexpr std::string_view kInvite = "KakaoManager_SendInviteMsg";
inline constexpr std::string_view kSendMail = "KakaoManager_SendEmailMessage";
inline constexpr std::string_view kPurchase = "KakaoManager_Purchase";

// Of the activity.
inline constexpr std::string_view kOsVersion = "get_android_syste_os_version";
inline constexpr std::string_view kDeviceId = "getIMEI";
inline constexpr std::string_view kRegisterAccount = "_getDeviceToken";
inline constexpr std::string_view kOpenUrl = "search_url";
inline constexpr std::string_view kOpenCommunity = "search_cafe_url";
inline constexpr std::string_view kScheduleNotification = "Notification_Android_Popup";
inline constexpr std::string_view kCancelNotification = "Notification_Android_Cancel_Popup";
inline constexpr std::string_view kSendDeviceToken = "Jni_sendDeviceToken";
inline constexpr std::string_view kExitDialog = "Jni_exit_back_buttion_touch_android";

}  // namespace java
}  // namespace veloria
