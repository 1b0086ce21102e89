/*
 * Runs the whole chain of requests from launch to the start button, as a guest or as a Kakao user,
 * and checks what the game keeps of each reply. A test bends one link by replacing a reply,
 * failing a transfer or editing a local store with SQL, then looks at the requests sent, the
 * game's fields and the fatal pop-up. Stores and request counts carry over from one launch to the
 * next, which is how the tests tell a kept account, picture or cache from one fetched again. A
 * table of bad replies at the end tries the links one by one.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>

#include "game/app/Cipher.h"
#include "game/app/KakaoDelegate.h"
#include "game/app/StoreStatements.h"
#include "game/app/Stores.h"
#include "game/app/Text.h"
#include "support/engine/BlankPictures.h"
#include "support/engine/FileOpens.h"
#include "support/game/GameFixture.h"

namespace veloria {
namespace {

using namespace testing;

// Listed in the order in which a new guest's start asks for them; the first test checks that
// order.
constexpr auto kConfig = "/cdn/config/android/1_000_012_config.json";
constexpr auto kGuest = "/ssl/api/_guest.php";
constexpr auto kSession = "/ssl/api/_sectionStartNew.php";
constexpr auto kUserData = "/api/_selectUserDataNew.php";
constexpr auto kResources = "/api/_selectResourceData.php";
constexpr auto kAccounts = "/api/_select_friend_accountseq.php";
constexpr auto kRanking = "/api/_ranking.php";
constexpr auto kHeartTimes = "/api/_select_friend_heart_release_time.php";
constexpr auto kNotices = "/ssl/api/_select_notice.php";
constexpr auto kMailBox = "/api/_select_mail_box_heart.php";

class StartupChainTest : public support::GameFixture {
protected:
    /// As a log-out does.
    void returnToTitle() {
        // There is no quit() here, so the game object and what it holds live on, and the title
        // itself has to clear the old session.
        director().replaceScene(game->scenes.title());
        step();
        awaitStartButton();
    }

    std::string pictureFile(const FriendRecord& row) {
        // The file name is derived from the picture's address, so the tests find the file the same
        // way as the game.
        return files().writablePath(returnUrlFileName(row.profileImageUrl));
    }
};

TEST_F(StartupChainTest, AGuestRegistersOnceAndGetsTheServersData) {
    // With stages up to 5 cleared, stage 6 is the next one and must come out open.
    server.clearStagesUpTo(5);
    server.editPlayer([](server::Player& player) { player.hearts = 12; });
    logIn();
    EXPECT_THAT(server.requestedPaths(), ElementsAre(kConfig, kGuest, kSession, kUserData, kResources, kAccounts,
                                                     kRanking, kHeartTimes, kNotices, kMailBox));
    EXPECT_TRUE(game->guestMode);
    EXPECT_EQ(game->nickname, "GUEST");
    EXPECT_EQ(game->heartCount, 12);
    EXPECT_EQ(game->crystalCount, 30);
    EXPECT_EQ(game->stages[6].state, StageState::Open);
    EXPECT_EQ(game->notices.size(), 2u);
    // The host is told of the new account exactly once.
    EXPECT_THAT(host.calls(java::kRegisterAccount), ElementsAre(ElementsAre(game->accountSeq)));

    const std::string account = game->accountSeq;
    quit();
    logIn();
    // The second start finds the token in the store, so the count stays at 1 and the account is
    // the same.
    EXPECT_EQ(server.requestCount(kGuest), 1);
    EXPECT_EQ(game->accountSeq, account);
}

TEST_F(StartupChainTest, OnlyAGuestTokenInTheServersRangeIsKeptOrUsed) {
    // 4294967296 is 2^32, which a 32-bit integer would wrap to 0, and 2147483648 is one above the
    // largest signed one. The third is negative, and the last is a string instead of a number.
    for (const char* token : {"4294967296", "2147483648", "-5", "\"7\""}) {
        SCOPED_TRACE(token);
        replyWith(kGuest, std::string(R"({"resultCode":300,"guestToken":)") + token + "}");
        launch();
        runFor(15);
        EXPECT_EQ(fatalPopupTitle(), "네트워크 오류");
        // The start has to end at the bad token, before any session is opened with it.
        EXPECT_EQ(server.requestCount(kSession), 0);
        quit();
    }
    logIn();
    // One request for each of the four refused tokens and one for the good one, so none of the
    // four was kept.
    EXPECT_EQ(server.requestCount(kGuest), 5);

    // One that an earlier build kept is given up for a new one.
    runStatement(Store::Guest, "UPDATE _DATA SET _DATA = ? WHERE id = 0",
                 {encodePayload("4294967296", game->installation.key, game->installation.iv)});
    quit();
    logIn();
    EXPECT_EQ(server.requestCount(kGuest), 6);
    // One session for each of the two log-ins; the out-of-range token has not opened one.
    EXPECT_EQ(server.requestCount(kSession), 2);
}

/// Ways in which the guest store cannot keep a new guest's token, and the registrations that each lets through.
struct UnkeptToken {
    const char* name;
    void (*launchWithIt)(support::GameFixture& fixture);
    // Requests to the guest path during this launch. 0 means that the start ends before the server
    // is asked, so no account is made that could not be kept.
    int registrations;
};

/// A trigger that refuses the changes of the guest's row that `when` picks, as a full disk refuses them all.
void refuseTokenChanges(const char* when) {
    // The condition goes into the trigger as it stands: "1" refuses every update, while "NEW._DATA
    // IS NOT OLD._DATA" lets through one that writes the same value again. ABORT makes the
    // statement fail and leaves the row as it was.
    runStatement(Store::Guest, fmt::format("CREATE TRIGGER refused BEFORE UPDATE ON _DATA WHEN {} "
                                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                                           when));
}

const UnkeptToken kUnkeptTokens[] = {
    {"no store, as after a first start on a full disk",
     [](support::GameFixture& fixture) {
         // The limit covers launch() and ends with this function, so the stores have to be missing
         // from the launch itself.
         const support::FileSizeLimit nearlyFull(support::FileSizeLimit::kLessThanASeed);
         fixture.launch();
     },
     0},
    {"a store that takes no change",
     [](support::GameFixture& fixture) {
         // The trigger needs its table, so the stores are set up before the launch and not by it.
         installStores();
         refuseTokenChanges("1");
         fixture.launch();
     },
     0},
    {"a store that takes no new token",
     [](support::GameFixture& fixture) {
         installStores();
         // Only a different token is refused, so the fault shows after the server has registered
         // the guest; hence one registration.
         refuseTokenChanges("NEW._DATA IS NOT OLD._DATA");
         fixture.launch();
     },
     1},
};

TEST_F(StartupChainTest, AGuestWhoseTokenTheStoreCannotKeepEndsTheStart) {
    int registrations = 0;
    for (const UnkeptToken& unkept : kUnkeptTokens) {
        SCOPED_TRACE(unkept.name);
        internal::CaptureStderr();
        unkept.launchWithIt(*this);
        runFor(15);
        EXPECT_EQ(internal::GetCapturedStderr(), "store \"_guest.dat\" takes no guest token: the start ends here\n");
        EXPECT_EQ(fatalPopupTitle(), "저장 오류");
        // The server counts over all launches, so the expected number grows by each way's share:
        // 0, 0, then 1.
        EXPECT_EQ(server.requestCount(kGuest), registrations += unkept.registrations);
        EXPECT_EQ(server.requestCount(kSession), 0) << "nothing is played as that guest";
        // Mends the store for the next round. The first way sets no trigger, hence IF EXISTS.
        runStatement(Store::Guest, "DROP TRIGGER IF EXISTS refused");
        quit();
    }
    logIn();
    // The account from the third way was never stored, so the mended store has to register a new
    // one, which brings the total to 2. The log-in after it finds that one and adds none.
    EXPECT_EQ(server.requestCount(kGuest), ++registrations);
    const std::string account = game->accountSeq;
    quit();
    logIn();
    EXPECT_EQ(server.requestCount(kGuest), registrations);
    EXPECT_EQ(game->accountSeq, account);
}

TEST_F(StartupChainTest, AGuestStoreThatAnotherBuildsSeedDeclaredOtherwiseKeepsItsGuest) {
    logIn();
    const std::string account = game->accountSeq;
    // Taken as it is stored and put back unchanged, so that the table's declaration is all that
    // differs.
    const std::string token = queryText(Store::Guest, sql::kReadGuestToken).value();
    quit();
    std::ofstream(files().writablePath("_guest.dat"), std::ios::trunc);  // an empty file opens as an empty database
    runStatement(Store::Guest, "CREATE TABLE _DATA (id INTEGER PRIMARY KEY NOT NULL, _DATA VARCHAR(64) DEFAULT '0')");
    ASSERT_TRUE(runChange(Store::Guest, "INSERT INTO _DATA VALUES (0, ?)", {token}));

    logIn();
    EXPECT_EQ(game->accountSeq, account);
    EXPECT_EQ(server.requestCount(kGuest), 1);
    // The store has to be used as it is, not set aside as damaged.
    EXPECT_FALSE(fileExists(files().writablePath("_guest.dat.damaged-1")));
}

TEST_F(StartupChainTest, ALogOutKeepsTheGuestAccountAndForgetsTheSession) {
    logIn();
    const std::string account = game->accountSeq;
    game->currentStage = 9;
    game->worldMapShown = true;
    const std::string number = std::to_string(game->notices.at(0).sequenceNo);
    // Two rows with the same number: seen counts rows, so the first notice comes back with 2 and
    // the other with 0.
    runStatement(Store::Notice, "INSERT INTO _DATA (idx) VALUES (?), (?)", {number, number});

    returnToTitle();
    EXPECT_EQ(server.requestCount(kGuest), 1);
    EXPECT_EQ(game->accountSeq, account);
    // Fields of the old session have to be reset, although the account outlives the log-out.
    EXPECT_EQ(game->currentStage, kNoStage);
    EXPECT_FALSE(game->worldMapShown);
    EXPECT_THAT(game->notices, ElementsAre(Field(&NoticeRecord::seen, 2), Field(&NoticeRecord::seen, 0)));
}

TEST_F(StartupChainTest, TenThousandNoticesAreLookedUpOverOneConnection) {
    // The numbers run from 0 to 9999, so a notice's place in the list equals its sequence number.
    // The first is written apart because it has no comma before it.
    std::string notices = R"({"notices":[{"sequenceNo":0,"title":"0","content":""})";
    for (int number = 1; number < 10'000; ++number) {
        notices += R"(,{"sequenceNo":)" + std::to_string(number) + R"(,"title":"","content":""})";
    }
    replyWith(kNotices, notices + "]}");
    launch();
    runStatement(Store::Notice, "INSERT INTO _DATA (idx) VALUES (9999)");
    // Watching starts after the insert above, whose own opening of the file would otherwise be
    // counted.
    support::FileOpens opens(files().writablePath("notice.dat"));
    awaitStartButton();
    EXPECT_EQ(opens.take(), 1);
    ASSERT_EQ(game->notices.size(), 10'000u);
    // Checks the first title, the last notice, which has its one row, and its neighbour, which has
    // none.
    EXPECT_THAT(std::tuple(game->notices[0].title, game->notices[9998].seen, game->notices[9999].seen),
                FieldsAre("0", 0, 1));
}

TEST_F(StartupChainTest, AnUnreadableResourceCacheIsFetchedAfresh) {
    logIn();
    returnToTitle();
    // A title asks for the resources even when it has them cached, so the log-in and the return
    // make two requests.
    EXPECT_EQ(server.requestCount(kResources), 2);

    const auto fresh = HasSubstr(R"("hash" : "0")");
    for (const char* cached : {"damaged", ""}) {
        SCOPED_TRACE(cached);
        const int before = server.requestCount(kResources);
        // Only the cached text is spoilt and its hash stays. The first request therefore still
        // names the old hash; once the text fails to parse, a second one with hash "0" asks for
        // everything.
        runStatement(Store::Resource, "UPDATE _SYSTEM SET _RESOURCE = ?", {cached});
        internal::CaptureStdout();
        returnToTitle();
        EXPECT_EQ(internal::GetCapturedStdout(), "Error parsing\n");
        const std::vector<std::string> sent = server.requests(kResources);
        // Earlier requests are cut off, so that just the two of this round are compared.
        EXPECT_THAT(std::vector(sent.begin() + before, sent.end()), ElementsAre(Not(fresh), fresh));
    }
}

TEST_F(StartupChainTest, AKakaoUserGetsFriendsPicturesAndMail) {
    const server::SamplePeople people = server.samplePeople();
    // Makes the first friend's picture fail once, for the check on missing pictures further down.
    failRequests(pathOf(people.appFriends.at(0).pictureUrl), 1);
    logIn(Login::Kakao);

    // The host has answered long before the configuration is in, and the session waits for it all the same.
    const std::vector<std::string> paths = server.requestedPaths();
    EXPECT_THAT(std::vector(paths.begin(), paths.begin() + 2), ElementsAre(kConfig, kSession));
    EXPECT_EQ(server.requestCount(kGuest), 0);
    EXPECT_FALSE(game->guestMode);
    EXPECT_EQ(game->nickname, people.localUser.nickname);
    // The user stands at the head of the list, so friends[1] is the first friend, whose picture
    // failed, and friends[2] the second.
    ASSERT_EQ(game->friends.size(), 1 + people.appFriends.size());
    EXPECT_EQ(game->friends[0].accountSeq, game->accountSeq);
    EXPECT_GT(game->friends.back().sumScore, 0);
    EXPECT_EQ(game->invitableFriends.size(), people.invitableFriends.size());
    EXPECT_EQ(game->mailHeartCount, 5);
    // The user's own id must not head the list of ids sent.
    EXPECT_THAT(server.requests(kAccounts).at(0), Not(HasSubstr("[ \"" + game->userId)));
    EXPECT_THAT(server.requests(kRanking).at(0), HasSubstr(R"(["101","102",)"));
    EXPECT_FALSE(fileExists(pictureFile(game->friends[1])));
    EXPECT_TRUE(fileExists(pictureFile(game->friends[2])));

    quit();
    const std::size_t before = server.requestedPaths().size();
    logIn(Login::Kakao);
    EXPECT_TRUE(fileExists(pictureFile(game->friends[1])));
    // Nine is the guest's ten requests without the registration. Pictures already on disk are not
    // fetched again.
    EXPECT_EQ(server.requestedPaths().size() - before, 10u) << "nine requests and the one missing picture";
}

TEST_F(StartupChainTest, OnlyAFriendsPictureThatCanBeShownIsKept) {
    const server::SamplePeople people = server.samplePeople();
    std::string oversized = support::blankPng(10, 10);  // whole, and still a picture with what follows its end
    // One byte over the limit, so size alone decides.
    oversized.resize(kLargestPictureBytes + 1);
    // One side over the 640 of the largest profile pictures would cost the map's first frame too much to decode.
    const std::string refused[] = {"<html>Not found</html>", oversized, support::blankPng(641, 1)};
    for (std::size_t row = 0; row < std::size(refused); ++row)
        replyWith(pathOf(people.appFriends.at(row).pictureUrl), refused[row]);
    // The row after the three refused ones. It gets a picture of exactly 640 by 640, which must
    // still be kept, and the row after it keeps the server's own.
    const std::size_t largest = std::size(refused);
    replyWith(pathOf(people.appFriends.at(largest).pictureUrl), support::blankPng(640, 640));
    const auto isKept = [&](std::size_t row) {
        return fileExists(files().writablePath(returnUrlFileName(people.appFriends.at(row).pictureUrl)));
    };
    logIn(Login::Kakao);
    for (std::size_t row = 0; row < std::size(refused); ++row) EXPECT_FALSE(isKept(row)) << row;
    EXPECT_TRUE(isKept(largest));
    EXPECT_TRUE(isKept(largest + 1)) << "the server's own";
    EXPECT_FALSE(fileExists(files().writablePath(".download")));

    quit();
    logIn(Login::Kakao);
    // The replaced replies were used up at the first start, so now the server's own pictures
    // arrive and are kept.
    EXPECT_TRUE(isKept(0) && isKept(1) && isKept(2)) << "fetched again at the next start";
}

TEST_F(StartupChainTest, AnOversizedReplyFailsAsATransferDoesAndIsNotCached) {
    // The filler alone is as long as the limit, and the JSON around it takes the reply over.
    const std::string oversized =
        R"({"resultCode":0,"hash":"oversized","pad":")" + std::string(kLargestReplyBytes, 'x') + R"("})";
    replyWith(kResources, oversized, 4);
    launch();
    ASSERT_TRUE(runUntil([] { return !fatalPopupTitle().empty(); }));
    EXPECT_EQ(fatalPopupTitle(), "네트워크 오류");
    // The first request and three more, as for a lost transfer. A resource reply that arrives with
    // a bad code is sent for only once.
    EXPECT_EQ(server.requestCount(kResources), 4);
    EXPECT_NE(game->resourceHash, "oversized");
    EXPECT_THAT(runStatement(Store::Resource, "SELECT _HASH FROM _SYSTEM"), Not(Contains(ElementsAre("oversized"))));
}

TEST_F(StartupChainTest, FriendsWithoutAnAccountAreDropped) {
    const std::string id = std::to_string(server.samplePeople().appFriends.at(1).userId);
    // Names an account for the second friend only.
    replyWith(kAccounts, R"({"resultCode":0,"userData":[{"KakaoId":")" + id + R"(","AccountSeq":"102"}]})");
    logIn(Login::Kakao);
    EXPECT_THAT(server.requests(kRanking).at(0), HasSubstr(R"(["102"])"));
    // The user's own row goes as well, since this reply gives it no account either.
    EXPECT_THAT(game->friends, ElementsAre(Field(&FriendRecord::userId, id)));
}

TEST_F(StartupChainTest, ASlowKakaoLogInHoldsTheGuestBackUntilItFails) {
    // The host does not answer, so after 15 seconds only the configuration has been asked for and
    // no guest is registered in the meantime.
    host.silent = true;
    launch(Login::Kakao);
    runFor(15);
    EXPECT_THAT(server.requestedPaths(), ElementsAre(kConfig));

    // The error is what lets the start go on, this time as a guest.
    KakaoDelegate::nativeLocalUserError();
    awaitStartButton();
    EXPECT_TRUE(game->guestMode);
}

TEST_F(StartupChainTest, ALateKakaoLogInLeavesTheGuestAlone) {
    launch();
    // Waits until the start has settled on a guest; the three callbacks after it must change
    // neither the name nor the number of sessions.
    ASSERT_TRUE(runUntil([&] { return game->guestMode; }));
    KakaoDelegate::nativeLoginComplete();
    KakaoDelegate::nativeLocalUserComplete(R"({"user_id":5,"nickname":"late"})", "token");
    KakaoDelegate::nativeFriendLoadingFinish();
    awaitStartButton();
    EXPECT_EQ(game->nickname, "GUEST");
    EXPECT_EQ(server.requestCount(kSession), 1);
}

struct BadReply {
    const char* path;
    const char* reply;
    // How often the path is requested in all. Code 7 is retried up to four requests for the
    // session, the user data and the ranking, but not for the resources or the mail box.
    int sends;
    const char* popup;  ///< empty when the chain goes on
    bool saysErrorParsing = false;
};

constexpr auto kNetwork = "네트워크 오류";
constexpr auto kUpdate = "클라이언트 업데이트";
constexpr auto kBlacklist = "블랙리스트";
constexpr bool kSaysErrorParsing = true;

// The blacklist flag wins over code 0, 1 and 7 alike. A guest reply fails with code 0 although it
// has a token, and with 300 when it has none. Code 10 brings the update pop-up for user data and
// heart times, but a network error for the resources. Unreadable heart times, notices and mail do
// not stop the start; an unreadable account list does.
constexpr BadReply kBadReplies[] = {
    {kGuest, R"({"resultCode":0,"guestToken":5})", 1, kNetwork},
    {kGuest, R"({"resultCode":300})", 1, kNetwork},
    {kGuest, "<html>", 1, kNetwork, kSaysErrorParsing},
    {kSession, R"({"resultCode":0,"blacklist_flg":1})", 1, kBlacklist},
    {kSession, R"({"resultCode":1,"blacklist_flg":1})", 1, kBlacklist},
    {kSession, R"({"resultCode":7,"blacklist_flg":1})", 1, kBlacklist},
    {kSession, R"({"resultCode":1})", 1, kNetwork},
    {kSession, R"({"resultCode":7})", 4, kNetwork},
    {kSession, R"({"resultCode":0,"sectionToken":"1","NewaccountSeq":"1"})", 1, kNetwork},
    {kSession, "<html>", 1, kNetwork},
    {kUserData, R"({"resultCode":"0"})", 1, kNetwork},
    {kUserData, R"({"resultCode":7})", 4, kNetwork},
    {kUserData, R"({"resultCode":10})", 1, kUpdate},
    {kUserData, R"({"resultCode":0,"userData":5})", 1, ""},
    {kResources, R"({"resultCode":300})", 1, kNetwork, kSaysErrorParsing},
    {kResources, R"({"resultCode":1})", 1, kNetwork, kSaysErrorParsing},
    {kResources, R"({"resultCode":10})", 1, kNetwork, kSaysErrorParsing},
    {kResources, R"({"resultCode":7})", 1, kNetwork, kSaysErrorParsing},
    {kResources, R"({"resultCode":"?"})", 1, ""},
    {kAccounts, "<html>", 1, kNetwork, kSaysErrorParsing},
    {kRanking, R"({"resultCode":1})", 1, kNetwork},
    {kRanking, R"({"resultCode":7})", 4, kNetwork},
    {kHeartTimes, "<html>", 1, "", kSaysErrorParsing},
    {kHeartTimes, R"({"resultCode":10})", 1, kUpdate},
    {kNotices, "<html>", 1, "", kSaysErrorParsing},
    {kNotices, R"({"resultCode":1,"notices":[3,{}]})", 1, ""},
    {kMailBox, "<html>", 1, "", kSaysErrorParsing},
    {kMailBox, R"({"resultCode":7})", 1, ""},
    {kMailBox, R"({"resultCode":1})", 1, kNetwork},
};

class BadReplyTest : public StartupChainTest, public WithParamInterface<BadReply> {};

TEST_P(BadReplyTest, EndsInAPopUpOrTheStartButton) {
    // The names are bound by position, so they have to follow the order of the fields in BadReply.
    const auto& [path, reply, sends, popup, saysErrorParsing] = GetParam();
    SCOPED_TRACE(std::string(path) + ' ' + reply);
    // The reply is served every time, so that a retry meets the same fault and the count shows
    // where the chain gives up.
    replyWith(path, reply, server::Fault::kAlways);
    internal::CaptureStdout();
    launch();
    runFor(15);
    const std::string console = internal::GetCapturedStdout();
    EXPECT_EQ(server.requestCount(path), sends);
    EXPECT_EQ(fatalPopupTitle(), popup);
    // The start button and a pop-up exclude each other: the button has to be there exactly when no
    // title is expected.
    EXPECT_EQ(findSprite("title_start_btn.png") != nullptr, *popup == '\0');
    // Compares the whole output, so a second message or an unexpected one fails too.
    EXPECT_EQ(console, saysErrorParsing ? "Error parsing\n" : "");
}

INSTANTIATE_TEST_SUITE_P(StartupChain, BadReplyTest, ValuesIn(kBadReplies));

}  // namespace
}  // namespace veloria
