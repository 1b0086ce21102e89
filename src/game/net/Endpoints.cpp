/*
 * Builds the server requests and sends none of them: each function returns a ServerRequest with
 * its address and body, which the caller may still adjust before sending. Most bodies come from
 * inSession(), which puts the account number and session token first and the call's own values
 * after them. Account and session data are read from app() when the function is called, so a
 * request built earlier keeps the old ones.
 */
#include "game/net/Endpoints.h"

#include <fmt/printf.h>

#include <algorithm>

#include "game/app/GameApp.h"

// The server reads the bodies as they stand here, odd blanks and spellings included.

namespace veloria::api {
namespace {

// The default host is looked up at each call, so a changed `apiHost` counts from the next request
// on.
std::string urlOf(std::string_view path, const std::string& host = app().apiHost) {
    return "http://" + host + std::string(path);
}

/// A request whose template begins with the account number and the session token.
template <class... Values>
ServerRequest inSession(std::string_view path, const char* bodyTemplate, const Values&... values) {
    // Values fill the placeholders strictly in order, after the two from the session. Those two
    // stand without quotes in the templates, so they must already be valid JSON values. A literal
    // percent sign in a template has to be doubled.
    return {urlOf(path), fmt::sprintf(bodyTemplate, app().accountSeq, app().sessionToken, values...)};
}

// The items of a JSON array without its brackets: the ids 7 and 9 give "7","9", and an empty list
// gives nothing, which leaves the template's array empty. The comma test holds even for an empty
// id, since its quotes already make the list non-empty.
std::string quoted(const IdList& ids) {
    std::string list;
    for (const std::string& id : ids) list += (list.empty() ? "\"" : ",\"") + escapeJson(id) + '"';
    return list;
}

/// The friend table's account numbers but for `leftOut`; none for a player without friends.
IdList accountsBut(const IdList& leftOut) {
    IdList accounts;
    // A table with a single row counts as having no friends; an empty table gives an empty list
    // through the loop.
    if (app().guestMode || app().friends.size() == 1) return accounts;
    for (const FriendRecord& row : app().friends) {
        if (std::ranges::count(leftOut, row.accountSeq) == 0) accounts.push_back(row.accountSeq);
    }
    return accounts;
}

}  // namespace

IdList friendAccounts() { return accountsBut({app().accountSeq, "0"}); }

// Compares with `userId` and not `accountSeq`, so unlike friendAccounts() it also keeps rows
// numbered "0".
IdList stageRankingAccounts() { return accountsBut({app().userId}); }

ServerRequest registerGuest() { return {urlOf("/ssl/api/_guest.php"), R"({ "KakaoUserId": { "KakaoUserId" : "0" }})"}; }

// Identifies the player by Kakao id and channel token instead of account number and session token,
// so it cannot go through inSession().
ServerRequest startSession() {
    return {urlOf("/ssl/api/_sectionStartNew.php"),
            fmt::sprintf(R"({"KakaoUserId":"%s","channelAccessToken":"%s" })", escapeJson(app().userId),
                         escapeJson(app().channelAccessToken)),
            ServerRequest::Form::Plain};
}

ServerRequest selectUserData() {
    return inSession("/api/_selectUserDataNew.php", R"({ "selectUserData": { "accountSeq":%s, "sessionToken" : %s }})");
}

ServerRequest selectResourceData() {
    return inSession("/api/_selectResourceData.php",
                     R"({ "selectResourceData": { "accountSeq":%s, "sessionToken" : %s , "hash" : "%s" }})",
                     escapeJson(app().resourceHash));
}

// Here `channelUserIds` holds Kakao ids; in the ranking and heart requests below the same key
// holds account numbers.
ServerRequest selectFriendAccounts(const IdList& kakaoIds) {
    return inSession("/api/_select_friend_accountseq.php",
                     R"({"AccountSeq":{ "accountSeq":%s ,  "sessionToken" : %s , "myChannelId" : "%s" ,  )"
                     R"("channelUserIds":[ %s ] }})",
                     escapeJson(app().userId), quoted(kakaoIds));
}

ServerRequest ranking(const IdList& accounts) {
    return inSession("/api/_ranking.php",
                     R"({"Ranking":{ "accountSeq":%s ,  "sessionToken" : %s , "channelUserIds":[%s] }})",
                     quoted(accounts));
}

ServerRequest friendHeartReleaseTimes(const IdList& accounts) {
    return inSession("/api/_select_friend_heart_release_time.php",
                     R"({"Heart":{ "accountSeq":%s ,  "sessionToken" : %s , "channelUserIds":[%s] }})",
                     quoted(accounts));
}

// The one request that goes to `sessionStartHost`. Its body is a form field and not JSON.
ServerRequest selectNotices() {
    return {urlOf("/ssl/api/_select_notice.php", app().sessionStartHost), "device_info=quillmoor",
            ServerRequest::Form::PlainJson};
}

ServerRequest selectMailBox() {
    return inSession("/api/_select_mail_box_heart.php", R"({ "mailBox": { "accountSeq":%s, "sessionToken" : %s  }})");
}

ServerRequest usedItem(int itemIndex, int tutorial) {
    return inSession("/api/_usedItem.php",
                     R"({ "usedItem": { "accountSeq":%s, "sessionToken" : %s , "itemIndex" : %d , "tutorial" : %d }})",
                     itemIndex, tutorial);
}

ServerRequest retryGame() {
    return inSession("/api/_retryGame.php", R"({ "reTryGame": { "accountSeq":%s, "sessionToken" : %s }})");
}

ServerRequest setHeartSystem() {
    ServerRequest request =
        inSession("/api/_setHeartSystem.php", R"({ "setHeartSystem": { "accountSeq":%s, "sessionToken" : %s }})");
    // With no retries allowed, a failed attempt is not repeated.
    request.maxRetries = 0;
    return request;
}

ServerRequest selectLevelData(int stage) {
    return inSession("/api/_selecte_level_data.php",
                     R"({ "selecteLevelData": { "accountSeq":%s, "sessionToken" : %s, "index":%d  }})", stage);
}

ServerRequest changeTutorial(int index) {
    return inSession("/api/_changeTutorial.php",
                     R"({ "changeTutorial": { "accountSeq":%s, "sessionToken" : %s, "index":%d  }})", index);
}

ServerRequest openWorld(int world, int tutorial) {
    return inSession(
        "/api/_open_world.php",
        R"({ "open_world": { "accountSeq":%s, "sessionToken" : %s, "index" : %d, "tutorial_index" : %d }})", world,
        tutorial);
}

ServerRequest openSpecialStage(int openStarIndex) {
    return inSession("/api/_openSpStageData.php",
                     R"({ "openStarData": { "accountSeq":%s, "sessionToken" : %s, "openStarIndex" : %d  }})",
                     openStarIndex);
}

// Seven whole numbers follow the session values, all with the same placeholder. Two of them in the
// wrong order would still format without an error, so keep the arguments in step with the keys.
ServerRequest savePlayData(const PlayData& result) {
    return inSession("/api/_savePlayData.php",
                     R"({ "savePlayData": { "accountSeq":%s, "sessionToken" : %s, "playSessionToken" : %d, )"
                     R"("playToken" : %d , "resultScore" : %d, "stageNum" : %d , "resultStar" : %d , )"
                     R"("clearType" : %d , "tutorial" : %d }})",
                     result.playSessionToken, result.playToken, result.resultScore, result.stageNum, result.resultStar,
                     result.clearType, result.tutorial);
}

// `RestartFlg` is part of the fixed text, so each start is sent with 0.
ServerRequest startPlay(int stage) {
    return inSession(
        "/api/_startPlay_new.php",
        R"({ "startPlay": { "accountSeq":%s, "sessionToken" : %s , "StartStageNumber" : %d, "RestartFlg" : 0   }})",
        stage);
}

// `myChannelId` takes the account number here, where selectFriendAccounts() sends the Kakao id.
// The stage is a number inside quotes.
ServerRequest friendStageRanking(int stage, const IdList& accounts) {
    return inSession("/api/_select_friend_stage_ranking.php",
                     R"({"FriendRankingStage":{ "accountSeq":%s ,  "sessionToken" : %s , "myChannelId" : "%s" , )"
                     R"("stage_index" : "%d" ,  "channelUserIds":[ %s ] }})",
                     app().accountSeq, stage, quoted(accounts));
}

ServerRequest setReviewSystem() {
    return inSession("/api/_setReviewSystem.php", R"({ "setReviewSystem": { "accountSeq":%s, "sessionToken" : %s }})");
}

// `type` is fixed at 0, and only the pack number varies.
ServerRequest buyHeart(int pack) {
    return inSession("/api/_buy_heart.php",
                     R"({ "buy": { "accountSeq":%s, "sessionToken" : %s,  "type" : 0 , "numIndex" : %d }})", pack);
}

// The texts are escaped because they stand inside quotes: a quote mark within the receipt or the
// purchase data would otherwise end the string early and break the body. The type and the friend's
// account number are plain numbers and need none of this.
ServerRequest saveBuyData(const BuyData& purchase) {
    return inSession("/api/_saveBuyDataVeloria.php",
                     R"({ "buyData": { "accountSeq":%s, "sessionToken" : %s, "device_user_id" : "%s", "Type" : %d , )"
                     R"("transactionID" : "%s", "transactionReceipt" : "%s", "friend_AccountSeq" : %d , )"
                     R"("osType" : 1 , "pData" : "%s" , "dData" : "%s" }})",
                     escapeJson(app().userId), purchase.type, escapeJson(purchase.transactionId),
                     escapeJson(purchase.transactionReceipt), purchase.friendAccountSeq,
                     escapeJson(purchase.purchaseData), escapeJson(purchase.signature));
}

// The item number is sent in quotes, while usedItem() sends its own bare.
ServerRequest buyItem(int itemIndex) {
    return inSession("/api/_buyItem.php",
                     R"({ "itemBuy": { "accountSeq":%s, "sessionToken" : %s , "itemNo" : "%d"  }})", itemIndex);
}

// Both values are strings, so exchanging them would go unnoticed: the mail's index comes first,
// then the sender.
ServerRequest collectHeart(std::string_view mailIndex, std::string_view senderAccountSeq) {
    return inSession("/api/_heart_get_data.php",
                     R"({ "heart_get": { "accountSeq":%s, "sessionToken" : %s , "getIndex" : "%s" , )"
                     R"("getSenderAccountSeq" : "%s"   }})",
                     escapeJson(mailIndex), escapeJson(senderAccountSeq));
}

ServerRequest sendHeart(std::string_view friendAccountSeq) {
    return inSession("/api/_heart_send_data.php",
                     R"({ "heart_send_data": { "accountSeq":%s, "sessionToken" : %s , "friend_accountSeq" : "%s"  }})",
                     escapeJson(friendAccountSeq));
}

ServerRequest inviteTotalCount() {
    return inSession("/api/_invite_total_count.php",
                     R"({ "invite_total_data": { "accountSeq":%s, "sessionToken" : %s }})");
}

// The key says `friend_accountSeq`, but the value is a Kakao id, unlike in sendHeart(). The gift
// flag travels as "1" or "0" in quotes.
ServerRequest sendInvitation(std::string_view kakaoUserId, bool giftEnabled) {
    return inSession("/api/_invite_send_data.php",
                     R"({ "invite_send_data": { "accountSeq":%s, "sessionToken" : %s , "friend_accountSeq" : "%s" , )"
                     R"("gift_flg" : "%d" }})",
                     escapeJson(kakaoUserId), giftEnabled ? 1 : 0);
}

// The coupon is free text, so it is escaped to keep a quote mark or backslash from breaking the
// JSON.
ServerRequest coupon(std::string_view couponText) {
    return inSession("/api/_coupon.php",
                     R"({ "coupon": { "accountSeq":%s, "sessionToken" : %s, "input_coupon_number" : "%s"  }})",
                     escapeJson(couponText));
}

// The flag becomes a bare 1 or 0, without the quotes that sendInvitation() puts around its own.
ServerRequest changeMessageBlocked(bool blocked) {
    return inSession("/api/_change_message_blocked.php",
                     R"({ "message_blocked": { "accountSeq":%s, "sessionToken" : %s, "message_blocked" : %d  }})",
                     blocked ? 1 : 0);
}

ServerRequest getBonus() {
    return inSession("/api/_get_bonus.php", R"({ "getBonus": { "accountSeq":%s, "sessionToken" : %s }})");
}

ServerRequest unregister() {
    return inSession("/api/_unregister.php", R"({ "unregister": { "accountSeq":%s, "sessionToken" : %s  }})");
}

}  // namespace veloria::api
