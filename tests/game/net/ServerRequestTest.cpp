/*
 * Checks what the game's requests put on the wire and how they end for the caller. A scripted peer
 * on both server hosts gives one prepared response per request and keeps the raw text it received,
 * while the noted handlers turn every ending into a line of outcomes. Tests start the peer before
 * they send, then step or settle the game and compare both records. Templates and quoting are
 * checked on the built requests alone, and the last test plays a whole session against the support
 * server instead of the script.
 */
#include <gmock/gmock.h>

#include <tuple>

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
    // Both values are strings of digits because the body templates write them bare, as in
    // "accountSeq":12, so a text that is not a number would make those bodies invalid JSON.
    ServerRequestTest() {
        game->accountSeq = "12";
        game->sessionToken = "34";
    }

    // Both hosts point at the same peer, so the script runs in order of arrival whichever host a
    // request chooses. The entries must therefore be listed in the order of the sends, resends
    // included.
    void startPeer(std::vector<std::string> script) {
        game->apiHost = game->sessionStartHost = peer.emplace(std::move(script)).host();
    }

    // Encodes with the key the game holds at the moment of the call. A script built before a key
    // change carries replies in the old key.
    std::string ok(const std::string& json) { return Peer::response(200, game->veloriaEncode(json)); }

    // The headers end at the first blank line, and the 4 skips its two line breaks. at() throws
    // when fewer requests came than the test expects, which fails the test instead of reading past
    // the end.
    std::string bodyOf(std::size_t request) {
        const std::string whole = peer->requests().at(request);
        return whole.substr(whole.find("\r\n\r\n") + 4);
    }

    /// Handlers that write down how the request called `name` ended.
    ReplyHandlers noting(const std::string& name) {
        // The name is captured by value because the handlers run long after the caller's string is
        // gone. The three endings leave different texts, such as "buy 300", "b unreadable" and "a
        // gave up", so one list shows both the kind of ending and the order.
        return {[=, this](const Reply& reply) { outcomes.push_back(name + ' ' + std::to_string(reply.resultCode)); },
                [=, this] { outcomes.push_back(name + " unreadable"); },
                [=, this] { outcomes.push_back(name + " gave up"); }};
    }

    // Unlike a readable reply with a bad result code, a status of 500 makes the game send the same
    // request again.
    const std::string failure = Peer::response(500, "");
    std::optional<Peer> peer;
    std::vector<std::string> outcomes;
};

// The script is used up as bonus, notices, notices again: the 500 hits the second request, so
// sent[2] is its resend. The final "{}" has no resultCode, which the handler sees as -1.
TEST_F(ServerRequestTest, SendsTheFourHeadersInOrderAlsoOnAResend) {
    startPeer({ok("{}"), failure, Peer::response(200, "{}")});
    sendRequest(nullptr, api::getBonus());
    sendRequest(nullptr, api::selectNotices(), noting("notices"));
    settle();

    // The leading line break ties the match to the start of a header line, and joining the pieces
    // checks order and adjacency at once. The blank before the colon of AppVersion belongs to the
    // expected bytes.
    const std::string common = "\r\nAppOs: ANDROID\r\nAppVersion : 1.000.012\r\n";
    const std::vector<std::string> sent = peer->requests();
    EXPECT_THAT(sent[0], HasSubstr(common + "Content-Type: application/cipher\r\nAccept: application/cipher\r\n"));
    EXPECT_THAT(sent[1], HasSubstr(common + "Content-Type: application/json\r\nAccept: application/json\r\n"));
    EXPECT_EQ(sent[2], sent[1]);
    // The notices request travels as plain text with the JSON content type, so its body is
    // compared without decoding.
    EXPECT_EQ(bodyOf(2), "device_info=quillmoor");
    EXPECT_THAT(outcomes, ElementsAre("notices -1"));
}

TEST_F(ServerRequestTest, OverlappingRequestsKeepTheirOwnBodiesAndCounters) {
    // Two requests with four sends each make eight. Start takes sends 0, 2, 4 and 6, all failures,
    // and gives up; buy takes 1, 3, 5 and 7 and gets the one good reply at its last chance. A
    // counter shared between them would run out earlier.
    std::vector<std::string> script(7, failure);
    script.push_back(ok(R"({"resultCode":300})"));
    startPeer(script);
    sendRequest(nullptr, api::startPlay(7), noting("start"));
    sendRequest(nullptr, api::buyItem(2), noting("buy"));
    settle();

    EXPECT_THAT(outcomes, ElementsAre("start gave up", "buy 300"));
    for (std::size_t send = 0; send < script.size(); ++send) {
        // Even sends belong to startPlay and odd ones to buyItem. Building the request anew gives
        // the same body, since nothing it is made from changes during the test.
        EXPECT_EQ(game->veloriaDecode(bodyOf(send)), (send % 2 ? api::buyItem(2) : api::startPlay(7)).body);
    }
}

// The key is replaced between the failed first send and the resend. The encoding has to happen at
// each send, not once when the request is made.
TEST_F(ServerRequestTest, AResendIsEncodedWithTheKeyOfItsTime) {
    startPeer({failure, ok("{}")});
    sendRequest(nullptr, api::getBonus());
    game->cipherKey = base64_encode("another key.....");
    settle();
    EXPECT_NE(bodyOf(0), bodyOf(1));
    // The decoder uses the key the game holds now, so this succeeds only if the resend was encoded
    // after the change.
    EXPECT_EQ(game->veloriaDecode(bodyOf(1)), api::getBonus().body);
}

TEST_F(ServerRequestTest, RepliesComeOnePerFrameAndAreNotRetried) {
    // Three kinds of bad news that arrive with status 200: a result code of 1, a body that cannot
    // be decoded, and a code that is a string and so counts as -1. The fourth entry is there for a
    // retry to take, and must stay unused.
    startPeer({ok(R"({"resultCode":1})"), Peer::response(200, "<html>"), ok(R"({"resultCode":"0"})"), ok("{}")});
    for (const auto name : {"a", "b", "c"}) sendRequest(nullptr, api::getBonus(), noting(name));
    // The replies have to be under way before the frames are counted, or a frame could pass
    // without an outcome and upset the one-per-frame count.
    peer->requests(3);
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        step();
        EXPECT_EQ(outcomes.size(), frame);
    }
    settle();
    EXPECT_THAT(outcomes, ElementsAre("a gave up", "b unreadable", "c -1"));
    // Three sends for three requests show that a bad answer, unlike a 500, is final.
    EXPECT_EQ(peer->requests().size(), 3u);
}

TEST_F(ServerRequestTest, TheTargetLivesUntilItsLastHandlerOrTheEndOfTheGame) {
    // The first request uses up two failures and the good reply, so it resends twice before its
    // handler runs. The second gets silence and is still open when the game ends.
    startPeer({failure, failure, ok("{}"), Peer::kSilence});
    const int nodes = liveNodeCount();
    int nodesInHandler = 0;
    // Nothing in the test keeps the new node, so only the request can hold it through the resends.
    // The count inside the handler is one above the start, and back to the start once the request
    // is over.
    sendRequest(Node::create(), api::getBonus(), {[&](const Reply&) { nodesInHandler = liveNodeCount(); }});
    settle();
    EXPECT_EQ(nodesInHandler, nodes + 1);
    EXPECT_EQ(liveNodeCount(), nodes);

    sendRequest(Node::create(), api::getBonus(), noting("never"));
    // Three sends came from the first request, so the fourth is the one that stays unanswered. The
    // game must not quit before it is out.
    peer->requests(4);
    quit();
    EXPECT_EQ(liveNodeCount(), nodes);
    // Quitting drops the open request and its target without calling a handler.
    EXPECT_THAT(outcomes, IsEmpty());
}

TEST_F(ServerRequestTest, TextsFromOutsideCannotChangeABody) {
    // Holds a quote that would end a JSON string early, a second accountSeq, a lone backslash, a
    // format specifier and 2000 line breaks, each of which at least doubles in length when
    // escaped.
    const std::string hostile = R"(","accountSeq":1,"x":"\ %s)" + std::string(2000, '\n');
    game->userId = game->channelAccessToken = game->resourceHash = hostile;
    // The number says how many string values of the body must equal the text. It counts values
    // taken from the game as well as arguments: saveBuyData has four arguments plus the user id,
    // which makes 5, and selectFriendAccounts has two ids plus the user's own, which makes 3.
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
        // Parsing and writing the body again gives every string one uniform escaping, so the
        // search below can compare text. A body that does not parse becomes an empty value with no
        // matches, and the count fails.
        const std::string body = Json::parse(request.body).value_or(Json()).serialized();
        int found = 0;
        for (auto at = body.find(asString); at != body.npos; at = body.find(asString, at + 1)) ++found;
        EXPECT_EQ(found, texts) << request.url;
    }
}

// Bodies are compared byte for byte, uneven blanks included, so tidying a template breaks this
// test. The distinct ids show which value goes where: myChannelId is 77, the user id, in the
// friend accounts but 12, the account number, in the stage ranking.
TEST_F(ServerRequestTest, BodiesFollowTheirTemplatesToTheBlank) {
    game->userId = "77";
    game->channelAccessToken = "88";
    game->resourceHash = "h1";
    game->apiHost = "api.test";
    game->sessionStartHost = "start.test";
    // The requests are built while this table is initialised, so the ids and hosts above must be
    // set first.
    const std::tuple<std::string_view, ServerRequest, std::string_view> cases[] = {
        {"/ssl/api/_guest.php", api::registerGuest(), R"({ "KakaoUserId": { "KakaoUserId" : "0" }})"},
        {"/ssl/api/_sectionStartNew.php", api::startSession(), R"({"KakaoUserId":"77","channelAccessToken":"88" })"},
        {"/api/_selectUserDataNew.php", api::selectUserData(),
         R"({ "selectUserData": { "accountSeq":12, "sessionToken" : 34 }})"},
        {"/api/_selectResourceData.php", api::selectResourceData(),
         R"({ "selectResourceData": { "accountSeq":12, "sessionToken" : 34 , "hash" : "h1" }})"},
        {"/api/_select_friend_accountseq.php", api::selectFriendAccounts({"5", "6"}),
         R"({"AccountSeq":{ "accountSeq":12 ,  "sessionToken" : 34 , "myChannelId" : "77" ,  "channelUserIds":[ "5","6" ] }})"},
        {"/api/_ranking.php", api::ranking({"5", "6"}),
         R"({"Ranking":{ "accountSeq":12 ,  "sessionToken" : 34 , "channelUserIds":["5","6"] }})"},
        {"/api/_select_friend_heart_release_time.php", api::friendHeartReleaseTimes({}),
         R"({"Heart":{ "accountSeq":12 ,  "sessionToken" : 34 , "channelUserIds":[] }})"},
        {"/ssl/api/_select_notice.php", api::selectNotices(), "device_info=quillmoor"},
        {"/api/_select_mail_box_heart.php", api::selectMailBox(),
         R"({ "mailBox": { "accountSeq":12, "sessionToken" : 34  }})"},
        {"/api/_usedItem.php", api::usedItem(1, 3),
         R"({ "usedItem": { "accountSeq":12, "sessionToken" : 34 , "itemIndex" : 1 , "tutorial" : 3 }})"},
        {"/api/_retryGame.php", api::retryGame(), R"({ "reTryGame": { "accountSeq":12, "sessionToken" : 34 }})"},
        {"/api/_setHeartSystem.php", api::setHeartSystem(),
         R"({ "setHeartSystem": { "accountSeq":12, "sessionToken" : 34 }})"},
        {"/api/_selecte_level_data.php", api::selectLevelData(2),
         R"({ "selecteLevelData": { "accountSeq":12, "sessionToken" : 34, "index":2  }})"},
        {"/api/_changeTutorial.php", api::changeTutorial(4),
         R"({ "changeTutorial": { "accountSeq":12, "sessionToken" : 34, "index":4  }})"},
        {"/api/_open_world.php", api::openWorld(1, 4),
         R"({ "open_world": { "accountSeq":12, "sessionToken" : 34, "index" : 1, "tutorial_index" : 4 }})"},
        {"/api/_openSpStageData.php", api::openSpecialStage(5),
         R"({ "openStarData": { "accountSeq":12, "sessionToken" : 34, "openStarIndex" : 5  }})"},
        {"/api/_savePlayData.php", api::savePlayData({9, 8, 500, 4, 2, 1, 3}),
         R"({ "savePlayData": { "accountSeq":12, "sessionToken" : 34, "playSessionToken" : 9, "playToken" : 8 , "resultScore" : 500, "stageNum" : 4 , "resultStar" : 2 , "clearType" : 1 , "tutorial" : 3 }})"},
        {"/api/_startPlay_new.php", api::startPlay(7),
         R"({ "startPlay": { "accountSeq":12, "sessionToken" : 34 , "StartStageNumber" : 7, "RestartFlg" : 0   }})"},
        {"/api/_select_friend_stage_ranking.php", api::friendStageRanking(2, {"5"}),
         R"({"FriendRankingStage":{ "accountSeq":12 ,  "sessionToken" : 34 , "myChannelId" : "12" , "stage_index" : "2" ,  "channelUserIds":[ "5" ] }})"},
        {"/api/_setReviewSystem.php", api::setReviewSystem(),
         R"({ "setReviewSystem": { "accountSeq":12, "sessionToken" : 34 }})"},
        {"/api/_buy_heart.php", api::buyHeart(3),
         R"({ "buy": { "accountSeq":12, "sessionToken" : 34,  "type" : 0 , "numIndex" : 3 }})"},
        {"/api/_saveBuyDataVeloria.php", api::saveBuyData({2, "t", "r", 0, "p", "d"}),
         R"({ "buyData": { "accountSeq":12, "sessionToken" : 34, "device_user_id" : "77", "Type" : 2 , "transactionID" : "t", "transactionReceipt" : "r", "friend_AccountSeq" : 0 , "osType" : 1 , "pData" : "p" , "dData" : "d" }})"},
        {"/api/_buyItem.php", api::buyItem(2),
         R"({ "itemBuy": { "accountSeq":12, "sessionToken" : 34 , "itemNo" : "2"  }})"},
        {"/api/_heart_get_data.php", api::collectHeart("1", "101"),
         R"({ "heart_get": { "accountSeq":12, "sessionToken" : 34 , "getIndex" : "1" , "getSenderAccountSeq" : "101"   }})"},
        {"/api/_heart_send_data.php", api::sendHeart("102"),
         R"({ "heart_send_data": { "accountSeq":12, "sessionToken" : 34 , "friend_accountSeq" : "102"  }})"},
        {"/api/_invite_total_count.php", api::inviteTotalCount(),
         R"({ "invite_total_data": { "accountSeq":12, "sessionToken" : 34 }})"},
        {"/api/_invite_send_data.php", api::sendInvitation("k9", false),
         R"({ "invite_send_data": { "accountSeq":12, "sessionToken" : 34 , "friend_accountSeq" : "k9" , "gift_flg" : "0" }})"},
        {"/api/_coupon.php", api::coupon("AB12"),
         R"({ "coupon": { "accountSeq":12, "sessionToken" : 34, "input_coupon_number" : "AB12"  }})"},
        {"/api/_change_message_blocked.php", api::changeMessageBlocked(true),
         R"({ "message_blocked": { "accountSeq":12, "sessionToken" : 34, "message_blocked" : 1  }})"},
        {"/api/_get_bonus.php", api::getBonus(), R"({ "getBonus": { "accountSeq":12, "sessionToken" : 34 }})"},
        {"/api/_unregister.php", api::unregister(), R"({ "unregister": { "accountSeq":12, "sessionToken" : 34  }})"},
    };
    for (const auto& [path, request, body] : cases) {
        // The notices are the one request here that goes to the session start host. Starting the
        // session itself goes to the API host like the rest.
        const bool notices = path.ends_with("_select_notice.php");
        EXPECT_EQ(request.url, "http://" + std::string(notices ? "start.test" : "api.test") + std::string(path));
        EXPECT_EQ(request.body, body) << path;
    }
}

/// The server is written apart from the game, so it is a fair judge of paths and templates.
TEST_F(ServerRequestTest, TheServerUnderstandsEveryRequestOfASession) {
    // Progress is set on the server before the login, so that the game learns of it there and
    // stage 4 can be played below.
    server.clearStagesUpTo(3);
    logIn(Login::Kakao);
    const server::Receipt receipt = server.signPurchase("veloria_1");
    const Json purchase = Json::parse(receipt.purchaseJson).value();
    // Built after the login, because the friend lists come from the game's state. beginPlay(4)
    // runs while the list is being built, which gives savePlayData a play token the server knows
    // before the first request leaves.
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
    // The size check catches a request that ended without an outcome. Codes 0 and 300 both count
    // as understood, while -1, "unreadable" and "gave up" do not.
    EXPECT_THAT(outcomes, AllOf(SizeIs(std::size(requests)), Each(AnyOf(EndsWith(" 0"), EndsWith(" 300")))));
}

}  // namespace
}  // namespace veloria
