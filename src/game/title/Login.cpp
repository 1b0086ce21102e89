// Who is playing: a Kakao user if the host has begun a log-in by the time the configuration is in, else a guest.

#include <fmt/core.h>

#include <climits>

#include "game/app/GameApp.h"
#include "game/app/MultiFunc.h"
#include "game/app/StoreStatements.h"
#include "game/app/Stores.h"
#include "game/app/Text.h"
#include "game/net/Endpoints.h"
#include "game/title/StartScene.h"
#include "game/title/StartupReplies.h"

namespace veloria {
namespace {

/// The server's guest tokens are positive ints, in decimal without a leading zero. Any other would be refused at
/// every start.
bool isGuestToken(std::string_view text) {
    constexpr std::size_t kMostDigits = 10;
    return isDigits(text) && text.front() != '0' && text.size() <= kMostDigits &&
           std::stoll(std::string(text)) <= INT_MAX;
}

}  // namespace

/// Starts the requests once the configuration is in and Kakao has nothing more to say.
void StartScene::startSection() {
    if (!configured || login == Login::KakaoUnderway) return;
    if (std::exchange(login, Login::Settled) == Login::KakaoReady) return runSesstionStart();
    OkGuestStartCallback();
}

void StartScene::OkGuestStartCallback() {
    const std::optional<std::string> stored = queryText(Store::Guest, sql::kReadGuestToken);
    const std::string token = app().veloriaDecode(stored.value_or(""));
    if (isGuestToken(token)) return runGuestModeStart(token);
    // A store that cannot be read may hold a token all the same, and one that cannot be written would lose the new
    // one: no account is made that the next start could not reach.
    if (!stored || !runChange(Store::Guest, sql::kTryGuestTokenWrite)) return refuseUnkeptGuest();
    sendRequest(this, api::registerGuest(), orNetworkError(&StartScene::GuestModeStartRequestCompleted));
}

void StartScene::GuestModeStartRequestCompleted(const Reply& reply) {
    const std::string token = std::to_string(reply["guestToken"].integer64());
    if (reply.resultCode != kResultDone || !isGuestToken(token)) return showFatalPopup(this);
    // The server keeps all that a guest earns under this token, and the next start finds her by the stored copy alone.
    if (!runChange(Store::Guest, sql::kWriteGuestToken, {app().veloriaEncode(token)})) return refuseUnkeptGuest();
    runGuestModeStart(token);
}

void StartScene::refuseUnkeptGuest() {
    fmt::print(stderr, "store \"{}\" takes no guest token: the start ends here\n",
               kStoreFiles[static_cast<std::size_t>(Store::Guest)]);
    showFatalPopup(this, FatalError::Storage);
}

void StartScene::runGuestModeStart(const std::string& guestToken) {
    GameApp& game = app();
    game.guestMode = true;
    game.userId = game.channelAccessToken = guestToken;
    game.nickname = "GUEST";
    game.profileImageUrl = game.hashedTalkUserId = "0";
    game.messageBlocked = false;
    game.kakaoStatus = 0;
    // A Kakao log-in that failed half-way may have left rows.
    game.friends.clear();
    game.invitableFriends.clear();
    runSesstionStart();
}

void StartScene::kakaoLoginComplete() {
    if (login != Login::Open) return;
    login = Login::KakaoUnderway;
    MultiFunc::kakaoLocalUser();
}

void StartScene::kakaoLoginError() {
    if (login != Login::KakaoUnderway) return;
    login = Login::Open;
    startSection();
}

void StartScene::kakaoLocalUserComplete(const std::string& userJson, const std::string& accessToken) {
    if (login == Login::Settled) return;
    login = Login::KakaoUnderway;
    if (!addLocalUser(userJson, app())) return kakaoLoginError();
    app().channelAccessToken = accessToken;
    MultiFunc::kakaoFriends();
}

void StartScene::callback_android_add_friend(const std::string& text) {
    if (login != Login::Settled) addInvitableFriend(text, app());
}

void StartScene::callback_android_add_Appfriend(const std::string& text) {
    if (login != Login::Settled) addAppFriend(text, app());
}

void StartScene::kakaoFriendsComplete() {
    if (login != Login::KakaoUnderway) return;
    login = Login::KakaoReady;
    startSection();
}

}  // namespace veloria
