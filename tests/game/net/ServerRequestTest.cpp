#include <gmock/gmock.h>

#include "game/app/Cipher.h"
#include "game/net/Endpoints.h"
#include "support/ScriptedPeer.h"
#include "support/game/GameFixture.h"

namespace veloria {
namespace {

using namespace testing;
using Peer = support::ScriptedPeer;

class ServerRequestTest : public support::GameFixture {
protected:
    ServerRequestTest() {
        game->accountSeq = "12";
        game->sessionToken = "34";
    }

    void startPeer(std::vector<std::string> script) {
        game->apiHost = game->sessionStartHost = peer.emplace(std::move(script)).host();
    }

    std::string ok(const std::string& json) { return Peer::response(200, game->veloriaEncode(json)); }

    std::string bodyOf(std::size_t request) {
        const std::string whole = peer->requests().at(request);
        return whole.substr(whole.find("\r\n\r\n") + 4);
    }

    /// Handlers that write down how the request called `name` ended.
    ReplyHandlers noting(const std::string& name) {
        return {[=, this](const Reply& reply) { outcomes.push_back(name + ' ' + std::to_string(reply.resultCode)); },
                [=, this] { outcomes.push_back(name + " unreadable"); },
                [=, this] { outcomes.push_back(name + " gave up"); }};
    }

    const std::string failure = Peer::response(500, "");
    std::optional<Peer> peer;
    std::vector<std::string> outcomes;
};

TEST_F(ServerRequestTest, SendsTheFourHeadersInOrderAlsoOnAResend) {
    startPeer({ok("{}"), failure, Peer::response(200, "{}")});
    sendRequest(nullptr, api::getBonus());
    sendRequest(nullptr, api::selectNotices(), noting("notices"));
    settle();

    const std::string common = "\r\nAppOs: ANDROID\r\nAppVersion : 1.000.012\r\n";
    const std::vector<std::string> sent = peer->requests();
    EXPECT_THAT(sent[0], HasSubstr(common + "Content-Type: application/cipher\r\nAccept: application/cipher\r\n"));
    EXPECT_THAT(sent[1], HasSubstr(common + "Content-Type: application/json\r\nAccept: application/json\r\n"));
    EXPECT_EQ(sent[2], sent[1]);
    EXPECT_EQ(bodyOf(2), "device_info=quillmoor");
    EXPECT_THAT(outcomes, ElementsAre("notices -1"));
}

TEST_F(ServerRequestTest, OverlappingRequestsKeepTheirOwnBodiesAndCounters) {
    std::vector<std::string> script(7, failure);
    script.push_back(ok(R"({"resultCode":300})"));
    startPeer(script);
    sendRequest(nullptr, api::startPlay(7), noting("start"));
    sendRequest(nullptr, api::buyItem(2), noting("buy"));
    settle();

    EXPECT_THAT(outcomes, ElementsAre("start gave up", "buy 300"));
    for (std::size_t send = 0; send < script.size(); ++send) {
        EXPECT_EQ(game->veloriaDecode(bodyOf(send)), (send % 2 ? api::buyItem(2) : api::startPlay(7)).body);
    }
}

TEST_F(ServerRequestTest, AResendIsEncodedWithTheKeyOfItsTime) {
    startPeer({failure, ok("{}")});
    sendRequest(nullptr, api::getBonus());
    game->cipherKey = base64_encode("another key.....");
    settle();
    EXPECT_NE(bodyOf(0), bodyOf(1));
    EXPECT_EQ(game->veloriaDecode(bodyOf(1)), api::getBonus().body);
}

TEST_F(ServerRequestTest, RepliesComeOnePerFrameAndAreNotRetried) {
    startPeer({ok(R"({"resultCode":1})"), Peer::response(200, "<html>"), ok(R"({"resultCode":"0"})"), ok("{}")});
    for (const auto name : {"a", "b", "c"}) sendRequest(nullptr, api::getBonus(), noting(name));
    peer->requests(3);
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        step();
        EXPECT_EQ(outcomes.size(), frame);
    }
    settle();
    EXPECT_THAT(outcomes, ElementsAre("a gave up", "b unreadable", "c -1"));
    EXPECT_EQ(peer->requests().size(), 3u);
}

TEST_F(ServerRequestTest, TheTargetLivesUntilItsLastHandlerOrTheEndOfTheGame) {
    startPeer({failure, failure, ok("{}"), Peer::kSilence});
    const int nodes = liveNodeCount();
    int nodesInHandler = 0;
    sendRequest(Node::create(), api::getBonus(), {[&](const Reply&) { nodesInHandler = liveNodeCount(); }});
    settle();
    EXPECT_EQ(nodesInHandler, nodes + 1);
    EXPECT_EQ(liveNodeCount(), nodes);

    sendRequest(Node::create(), api::getBonus(), noting("never"));
    peer->requests(4);
    quit();
    EXPECT_EQ(liveNodeCount(), nodes);
    EXPECT_THAT(outcomes, IsEmpty());
}

TEST_F(ServerRequestTest, TextsFromOutsideCannotChangeABody) {
    const std::string hostile = R"(","accountSeq":1,"x":"\ %s)" + std::string(2000, '\n');
    game->userId = game->channelAccessToken = game->resourceHash = hostile;
    const std::pair<ServerRequest, int> cases[] = {
        {api::startSession(), 2},
        {api::selectResourceData(), 1},
        {api::selectFriendAccounts({hostile, hostile}), 3},
        {api::ranking({hostile}), 1},
        {api::saveBuyData({0, hostile, hostile, 0, hostile, hostile}), 5},
        {api::collectHeart(hostile, hostile), 2},
        {api::sendHeart(hostile), 1},
        {api::sendInvitation(hostile, true), 1},
        {api::coupon(hostile), 1},
    };
    const std::string asString = '"' + escapeJson(hostile) + '"';
    for (const auto& [request, texts] : cases) {
        const std::string body = Json::parse(request.body).value_or(Json()).serialized();
        int found = 0;
        for (auto at = body.find(asString); at != body.npos; at = body.find(asString, at + 1)) ++found;
        EXPECT_EQ(found, texts) << request.url;
    }
}

/// The server is written apart from the game, so it is a fair judge of paths and templates.
TEST_F(ServerRequestTest, TheServerUnderstandsEveryRequestOfASession) {
    server.clearStagesUpTo(3);
    logIn(Login::Kakao);
    const server::Receipt receipt = server.signPurchase("veloria_1");
    const Json purchase = Json::parse(receipt.purchaseJson).value();
    const ServerRequest requests[] = {
        api::selectLevelData(2),
        api::friendStageRanking(2, api::friendAccounts()),
        api::savePlayData({34, server.beginPlay(4), 500, 4, 2, 1, 3}),
        api::startPlay(2),
        api::usedItem(1, 3),
        api::retryGame(),
        api::setHeartSystem(),
        api::changeTutorial(4),
        api::openWorld(1, 4),
        api::openSpecialStage(0),
        api::setReviewSystem(),
        api::buyHeart(0),
        api::saveBuyData({0, purchase["orderId"].text(), purchase["purchaseToken"].text(), 0,
                          base64_encode(receipt.purchaseJson), base64_encode(receipt.signature)}),
        api::buyItem(0),
        api::collectHeart("1", "101"),
        api::sendHeart("102"),
        api::inviteTotalCount(),
        api::sendInvitation(game->invitableFriends.at(0).userId, true),
        api::coupon(server::kSampleCoupon),
        api::changeMessageBlocked(true),
        api::getBonus(),
        api::unregister(),
    };
    for (const ServerRequest& request : requests) sendRequest(nullptr, request, noting(request.url));
    settle();
    EXPECT_THAT(outcomes, AllOf(SizeIs(std::size(requests)), Each(AnyOf(EndsWith(" 0"), EndsWith(" 300")))));
}

}  // namespace
}  // namespace veloria
