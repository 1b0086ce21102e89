// The requests between the log-in and the preload, one at a time and in the order of this file.

#include <cstdio>
#include <filesystem>
#include <functional>

#include "game/app/GameApp.h"
#include "game/app/Stores.h"
#include "game/app/Text.h"
#include "game/net/Endpoints.h"
#include "game/net/NewHttpRequest.h"
#include "game/net/UserData.h"
#include "game/stage/RankingRow.h"
#include "game/title/StartScene.h"
#include "game/title/StartupReplies.h"

namespace veloria {
namespace {

constexpr auto kNoResourceHash = "0";

bool hasUnknownCode(const Reply& reply) { return !reply.hasCommonCode(); }

/// Whoever finds a friend's picture file takes it for one, and no later start would fetch it again.
void keepOnlyAPicture(const std::string& file) {
    if (showsAsPortrait(file)) return;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

bool isBlacklisted(const Reply& reply) { return reply["blacklist_flg"].integer() == 1; }

/// For the replies that the game can do without: one that is not JSON counts as an empty one.
ReplyHandlers evenIfUnreadable(ReplyHandlers handlers) {
    handlers.onUnreadable = std::bind_front(handlers.onReply, Reply());
    return handlers;
}

bool isResourceCacheReadable() {
    const std::vector<StoreRow> rows =
        runStatement(Store::Resource, "SELECT _HASH, _RESOURCE FROM _SYSTEM WHERE id = 1");
    // An empty cache, or a store that cannot be read, is as unreadable as a damaged one.
    return parseOrReport(rows.empty() ? "" : app().veloriaDecode(rows.back().back())).has_value();
}

void cacheResources(const Reply& reply) {
    if (!reply["hash"].isString()) return;
    app().resourceHash = reply["hash"].text();
    runStatement(Store::Resource, "UPDATE _SYSTEM SET _HASH = ?, _RESOURCE = ? WHERE id = 1",
                 {app().resourceHash, reply.received});
}

api::IdList friendKakaoIds() {
    api::IdList ids;
    if (app().guestMode || app().friends.size() == 1) return ids;
    for (const FriendRecord& row : app().friends) {
        if (row.userId != app().userId) ids.push_back(row.userId);
    }
    return ids;
}

}  // namespace

/// Whatever would leave the title waiting for ever shows the network pop-up.
ReplyHandlers StartScene::orNetworkError(Completion completion) {
    const auto fail = [this] { showFatalPopup(this); };
    return {.onReply = std::bind_front(completion, this), .onUnreadable = fail, .onGiveUp = fail};
}

/// The rule of most steps: the server may demand an update, and a code that means nothing is asked about again.
ReplyHandlers StartScene::untilAccepted(Completion completion) {
    ReplyHandlers handlers = orNetworkError(completion);
    handlers.onReply = [=, this](const Reply& reply) {
        if (reply.resultCode == kResultUpdateRequired) return showFatalPopup(this, FatalError::UpdateRequired);
        (this->*completion)(reply);
    };
    handlers.resendIf = hasUnknownCode;
    return handlers;
}

void StartScene::runSesstionStart() {
    showLoading();
    app().sessionStartHost = app().apiHost;
    ReplyHandlers handlers = orNetworkError(&StartScene::SessionStartRequestCompleted);
    // The blacklist counts before any result code.
    handlers.onRefused = handlers.onReply;
    handlers.resendIf = [](const Reply& reply) { return !isBlacklisted(reply) && hasUnknownCode(reply); };
    ServerRequest request = api::startSession();
    request.reportsUnreadable = false;  // its failure shows as the pop-up alone
    sendRequest(this, std::move(request), handlers);
}

void StartScene::SessionStartRequestCompleted(const Reply& reply) {
    if (isBlacklisted(reply)) return showFatalPopup(this, FatalError::Blacklist);
    if (reply.resultCode == kResultUpdateRequired) return showFatalPopup(this, FatalError::UpdateRequired);
    if (reply.resultCode != kResultOk || !readSession(reply, app())) return showFatalPopup(this);

    ReplyHandlers handlers = untilAccepted(&StartScene::SelectUserData_HttpRequestCompleted);
    handlers.resendIf = [](const Reply& next) { return next["resultCode"].isInteger() && hasUnknownCode(next); };
    sendRequest(this, api::selectUserData(), handlers);
}

void StartScene::SelectUserData_HttpRequestCompleted(const Reply& reply) {
    if (reply.resultCode != kResultOk) return showFatalPopup(this);
    readUserData(reply["userData"]);
    readProgress(reply, app());
    loadResourceData();
}

void StartScene::loadResourceData() {
    ReplyHandlers handlers = orNetworkError(&StartScene::SelectResourceData_HttpRequestCompleted);
    handlers.onRefused = handlers.onReply;  // a failure is one more code that brings no resources
    sendRequest(this, api::selectResourceData(), handlers);
}

void StartScene::SelectResourceData_HttpRequestCompleted(const Reply& reply) {
    if (reply.resultCode == kResultOk || !reply["resultCode"].isInteger()) {
        cacheResources(reply);
        return downLoadProfileImage(0);
    }
    if (reply.resultCode != kResultDone) {
        std::puts("Error parsing");  // neither new resources nor the cached ones to read
        return showFatalPopup(this);
    }
    if (isResourceCacheReadable()) return downLoadProfileImage(0);
    // The cache is damaged, or sealed under an earlier session's key: ask as one who has none, unless we just did.
    if (std::exchange(app().resourceHash, kNoResourceHash) == kNoResourceHash) return showFatalPopup(this);
    loadResourceData();
}

/// Fetches the first missing picture from row `pictureIndex` on. One that fails, or is no picture, is done without.
void StartScene::downLoadProfileImage(std::size_t pictureIndex) {
    while (pictureIndex < app().friends.size()) {
        const std::string& url = app().friends[pictureIndex++].profileImageUrl;
        if (url.size() < kShortestPictureUrl) continue;
        const std::string file = files().writablePath(returnUrlFileName(url));
        if (fileExists(file)) continue;
        const auto next = [this, pictureIndex, file](const HttpResponsePacketNew& response) {
            if (response.succeed) keepOnlyAPicture(file);
            downLoadProfileImage(pictureIndex);
        };
        return NewHttpRequest::sharedHttpRequest_new().addDownloadTask_new({url}, this, next, kLargestPictureBytes);
    }
    server_getData();
}

void StartScene::server_getData() {
    app().get_device_token_jni(app().accountSeq);
    sendRequest(this, api::selectFriendAccounts(friendKakaoIds()), untilAccepted(&StartScene::getDataRequestCompleted));
}

void StartScene::getDataRequestCompleted(const Reply& reply) {
    readFriendAccounts(reply, app());
    sendRequest(this, api::ranking(api::friendAccounts()),
                untilAccepted(&StartScene::getRankingNewHttpRequestCompleted));
}

void StartScene::getRankingNewHttpRequestCompleted(const Reply& reply) {
    readRanking(reply, app());
    sendRequest(this, api::friendHeartReleaseTimes(api::friendAccounts()),
                evenIfUnreadable(untilAccepted(&StartScene::onFriendHeartReleaseTimeNewHttpRequestCompleted)));
}

void StartScene::onFriendHeartReleaseTimeNewHttpRequestCompleted(const Reply& reply) {
    readHeartReleaseTimes(reply, app());
    std::erase_if(app().friends, [](const FriendRecord& row) { return leadingNumber(row.accountSeq) == 0; });
    app().notices.clear();

    ReplyHandlers handlers = evenIfUnreadable(orNetworkError(&StartScene::NoticeonNewHttpRequestCompleted));
    handlers.onRefused = handlers.onReply;  // the notices have no result code
    sendRequest(this, api::selectNotices(), handlers);
}

void StartScene::NoticeonNewHttpRequestCompleted(const Reply& reply) {
    readNotices(reply, app());
    loadMailBoxCount();
}

void StartScene::loadMailBoxCount() {
    ReplyHandlers handlers = evenIfUnreadable(untilAccepted(&StartScene::SelectMailBoxHeartHttpRequestCompleted));
    handlers.resendIf = nullptr;  // any other code will do
    sendRequest(this, api::selectMailBox(), handlers);
}

void StartScene::SelectMailBoxHeartHttpRequestCompleted(const Reply& reply) {
    readMailBox(reply, app());
    gotoWorldMap();
}

}  // namespace veloria
