// Every reply in the shape that the game reads it: a member of the wrong type is as bad as a missing one.

#include <fmt/core.h>

#include <set>

#include "server/Client.h"

namespace server {
namespace {

// Each kind stands for one typed getter of Parsed: number(), text() or truth(). A number sent in
// quotes is therefore Text, which is how many of the replies below carry their amounts.
enum class Kind { Integer, Text, Truth };

// One member that a reply must have, found by its JSON pointer; "/userData/1/score" is the score
// in the second entry of the list userData.
struct Member {
    std::string pointer;
    Kind kind;
};

/// The members named by `pointers`, all of one kind, under `prefix`.
std::vector<Member> members(const std::string& prefix, Kind kind, std::initializer_list<const char*> pointers) {
    std::vector<Member> all;
    for (const char* pointer : pointers) all.push_back({prefix + pointer, kind});
    return all;
}

// Takes the left side by value, so a chain of sums moves its temporaries along instead of copying
// them, and a named list such as `invitations` stays as it was for its next use.
std::vector<Member> operator+(std::vector<Member> first, const std::vector<Member>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Checks the members that are listed and lets others pass, so a reply may hold more than its test
// names.
void expectShape(const std::string& json, int code, const std::vector<Member>& expected) {
    const Parsed reply(json);
    // A negative code means that the result code is not checked, as for the notices and the
    // configuration.
    if (code >= 0) {
        EXPECT_EQ(reply.code(), code);
    }
    for (const auto& [pointer, kind] : expected) {
        // Names the member in a failure. The expectations below don't end the loop, so one run
        // reports every member that is missing or of the wrong type.
        SCOPED_TRACE(pointer);
        switch (kind) {
            case Kind::Integer: EXPECT_NO_THROW(reply.number(pointer)); break;
            case Kind::Text: EXPECT_NO_THROW(reply.text(pointer)); break;
            case Kind::Truth: EXPECT_NO_THROW(reply.truth(pointer)); break;
        }
    }
}

/// The coins, crystals and items 0 to 7 with which the game overwrites its own.
std::vector<Member> wallet(const std::string& list) {
    return members("/" + list + "/0/", Kind::Integer,
                   {"coin", "cash", "item0", "item1", "item2", "item3", "item4", "item5", "item6", "item7"});
}

class Replies : public ServerTest {
protected:
    // Sends one request in the current session and checks the decrypted reply. `fields` is the
    // inside of a JSON object, without its braces, and may be empty. Nothing is handed back, so a
    // test that needs a value from a reply has to ask again with call() or start().
    void expect(const std::string& name, const std::string& wrapper, const std::string& fields, int code,
                const std::vector<Member>& expected = {}) const {
        SCOPED_TRACE(name);
        const Transfer transfer = send(name, wrapper, fields);
        // Without a 200 there may be no body to decrypt. The assertion leaves this method only, so
        // the test goes on with the next endpoint.
        ASSERT_EQ(transfer.status, 200);
        expectShape(Cipher(session.key, session.iv).decrypt(transfer.body).value(), code, expected);
    }
};

// Runs through the endpoints as one account, and the order matters: several requests need what an
// earlier one left behind, and the account is gone at the end.
TEST_F(Replies, EveryEndpointAnswersInTheTypesItsReaderTakes) {
    const std::string firstFriend = std::to_string(server->samplePeople().appFriends[0].userId);
    using enum Kind;

    // This body is plain JSON on the way in and out, because the session's key and vector are only
    // handed over by the reply.
    expectShape(post("/ssl/api/_sectionStartNew.php",
                     fmt::format(R"({{"KakaoUserId":"{}","channelAccessToken":"{}" }})", guest, guest))
                    .body,
                0,
                members("/", Text, {"sectionToken", "NewaccountSeq", "domain", "cryptoKey", "initialVector"}) +
                    members("/", Integer, {"blacklist_flg"}));
    // The login just posted by hand made the fixture's session stale, and its reply wasn't kept.
    // Without a new login the requests below would be refused.
    session = logIn(guest, guest);
    // Notices and configuration are read as they come, without decryption, so these two go through
    // post() and get() and not through expect().
    expectShape(post("/ssl/api/_select_notice.php", "device_info=quillmoor").body, -1,
                members("/notices/0/", Integer, {"sequenceNo"}) + members("/notices/0/", Text, {"title", "content"}));
    expectShape(get("http://" + server->host() + "/cdn/config/android/1_000_012_config.json").body, -1,
                members("/", Integer, {"use"}) + members("/", Truth, {"gift_flg"}) +
                    members("/", Text,
                            {"text", "domain", "port", "ios_review_url", "android_review_url", "ios_update_url",
                             "android_update_url"}));

    expect("_startPlay_new", "startPlay", R"("StartStageNumber" : 1, "RestartFlg" : 0)", 0,
           members("/userData/0/", Text, {"playToken"}) + members("/heartData/0/", Integer, {"heartCount"}));
    // Starts the stage a second time, since expect() doesn't hand back the token that the result
    // needs.
    const std::string token = start(1).text("/userData/0/playToken");
    // Both tokens go out as bare numbers, although playToken arrives as text.
    expect("_savePlayData", "savePlayData",
           fmt::format(R"("playSessionToken":{}, "playToken":{}, "resultScore":90, "stageNum":1, "resultStar":1,)"
                       R"( "clearType":1, "tutorial":2)",
                       session.token, token),
           0,
           members("/savePlayData/0/", Text,
                   {"total_star", "bestScoreFlg", "_reviewFlg", "clearStage", "star", "score", "newClearFlg", "heart",
                    "sp_stage_clear_flg", "bonus_crystal", "bonus_heart"}));
    // Has to follow the result saved above: a new account's userDataClearStage is empty, and there
    // would be no entry 0 to look at.
    expect("_selectUserDataNew", "selectUserData", "", 0,
           members("/", Integer, {"isNewDay"}) + members("/userDataCh/0/", Text, {"_chIndex"}) +
               members("/userDataClearStage/0/", Text, {"_clearStageIndex", "_star", "_score", "_crown"}) +
               members("/userData/0/", Text,
                       {"_world_open_index",
                        "_level",
                        "_review",
                        "_heartSlot0",
                        "_heartSlot1",
                        "_heartSlot2",
                        "_heartSlot3",
                        "_heartSlot4",
                        "_heartSlotBuffer",
                        "_coin",
                        "_star",
                        "_item0",
                        "_item1",
                        "_item2",
                        "_item3",
                        "_item4",
                        "_item5",
                        "_item6",
                        "_item7",
                        "_item8",
                        "_item9",
                        "_selected_ch",
                        "_message_blocked_flg",
                        "totalStar",
                        "_invite_count",
                        "_tutorial"}));
    // The hash "0" is not the current one. With the current hash the code would be 300 and not 0.
    expect("_selectResourceData", "selectResourceData", R"("hash" : "0")", 0,
           members("/", Text, {"hash"}) +
               members("/resourceItem/0/", Text, {"index", "name", "coin", "cash", "lock_stage"}));

    // Asks for the player and one friend; looking at entry 1 also shows that the reply holds more
    // than one.
    const std::string ids = fmt::format(R"("myChannelId" : "{}", "channelUserIds":[ "{}" ])", guest, firstFriend);
    expect("_select_friend_accountseq", "AccountSeq", ids, 0, members("/userData/1/", Text, {"KakaoId", "AccountSeq"}));
    const std::string accounts = R"("channelUserIds":["101"])";
    expect("_ranking", "Ranking", accounts, 0,
           members("/userData/1/", Text,
                   {"AccountSeq", "world_open_index", "lastClearStage", "selected_ch", "message_blocked_flg",
                    "sum_star", "sum_score"}));
    expect("_select_friend_heart_release_time", "Heart", accounts, 0,
           members("/heart_release_data/0/", Text, {"accountSeq", "heart_release_time"}));
    // Here myChannelId carries the account number, whereas the request for the account numbers
    // above puts the guest's id under the same name.
    expect("_select_friend_stage_ranking", "FriendRankingStage",
           fmt::format(R"("myChannelId" : "{}" , "stage_index" : "1" , {})", session.account, accounts), 0,
           members("/userData/1/", Text, {"friend_accountSeq", "score"}));
    expect("_select_mail_box_heart", "mailBox", "", 0, members("/userData/0/", Text, {"Index", "sendAccountSeq"}));
    // The index is the server's own choice, so it is fetched again from the box and not written
    // down here.
    const std::string mail = call("_select_mail_box_heart", "mailBox").text("/userData/0/Index");
    expect("_heart_get_data", "heart_get", fmt::format(R"("getIndex" : "{}" , "getSenderAccountSeq" : "101")", mail),
           0);
    expect("_heart_send_data", "heart_send_data", R"("friend_accountSeq" : "101")", 0,
           members("/send_heart/0/", Text, {"sendHeartAccountSeq", "release_date"}));
    // Shared by the next two endpoints, which report the invitation counts in the same shape.
    const std::vector<Member> invitations = members("/invite/0/", Text, {"totalInviteCount", "today_InviteCount"});
    expect("_invite_send_data", "invite_send_data", R"("friend_accountSeq" : "88000000000001020" , "gift_flg" : "1")",
           0, invitations);
    expect("_invite_total_count", "invite_total_data", "", 0,
           invitations + members("/invite_user/0/", Text, {"kakaoIDs"}));

    expect("_selecte_level_data", "selecteLevelData", R"("index":3)", 0, members("/data/gameData/", Text, {"mapInfo"}));
    expect("_usedItem", "usedItem", R"("itemIndex" : 2 , "tutorial" : 0)", 0,
           wallet("itemData") + members("/item/0/", Integer, {"item_index"}));
    expect("_retryGame", "reTryGame", "", 0, members("/userData/0/", Integer, {"cash"}));
    expect("_setHeartSystem", "setHeartSystem", "", 0);
    expect("_changeTutorial", "changeTutorial", R"("index":4)", 0);
    expect("_open_world", "open_world", R"("index" : 1, "tutorial_index" : 4)", 0,
           members("/open_world/0/", Text, {"input_open_world_index"}));
    expect("_openSpStageData", "openStarData", R"("openStarIndex" : 0)", 0,
           members("/", Integer, {"openSpStageIndex"}));
    expect("_setReviewSystem", "setReviewSystem", "", 0, members("/review/0/", Text, {"crystal", "result"}));
    // Code 300 comes with the new amounts here, as it does for _buyItem and _get_bonus below, so
    // it doesn't stand for a reply without content.
    expect("_buy_heart", "buy", R"("type" : 0 , "numIndex" : 0)", 300,
           members("/buy/0/", Integer, {"coin", "cash", "heart"}));
    expect("_buyItem", "itemBuy", R"("itemNo" : "3")", 300, wallet("itemData"));
    // The server signs a purchase of its own making, so the receipt matches the key it checks
    // against and no real shop is needed.
    const Receipt receipt = server->signPurchase("veloria_1");
    // The purchase is JSON itself. Base64 keeps its quotes from ending the string that carries it,
    // and makes the signature fit for text.
    expect("_saveBuyDataVeloria", "buyData",
           fmt::format(R"("device_user_id" : "{}", "Type" : 0 , "transactionID" : "", "transactionReceipt" : "",)"
                       R"( "friend_AccountSeq" : 0 , "osType" : 1 , "pData" : "{}" , "dData" : "{}")",
                       guest, toBase64(receipt.purchaseJson), toBase64(receipt.signature)),
           0, wallet("buyData"));
    expect("_coupon", "coupon", R"("input_coupon_number" : "VELORIA2STAR")", 0,
           members("/output_coupon/0/", Integer, {"result", "crystal"}));
    expect("_change_message_blocked", "message_blocked", R"("message_blocked" : 1)", 0,
           members("/message_blocked/0/", Text, {"message_blocked"}));
    expect("_get_bonus", "getBonus", "", 300, wallet("getBonus"));
    // Must stay last among the requests, because the session is refused once its account has been
    // withdrawn.
    expect("_unregister", "unregister", "", 0);

    // Paths repeat, as with the two starts and the two looks into the mail box, so the set counts
    // each once. The requests written out above reach 31 paths; the remaining one comes from the
    // fixture or its helpers. A new endpoint needs a call above and a higher number here.
    const std::vector<std::string> paths = server->requestedPaths();
    EXPECT_EQ(std::set(paths.begin(), paths.end()).size(), 32u) << "the 31 endpoints and the configuration";
}

}  // namespace
}  // namespace server
