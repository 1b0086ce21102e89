/*
 * Drives the game through its desktop host and checks what comes back. Tests of messages and
 * purchases show a listening layer, make the calls, let the game settle and then compare the lines
 * gathered in heard. Other tests read the opened addresses, the game's state or whether the
 * director has ended. The last two tests need no running game and call the desktop functions
 * directly.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "desktop/DeviceId.h"
#include "desktop/StoredGuest.h"
#include "game/app/KakaoDelegate.h"
#include "game/app/MultiFunc.h"
#include "support/game/GameFixture.h"
#include "support/game/ListeningLayer.h"

namespace veloria {
namespace {

using namespace testing;

class DesktopHostTest : public support::GameFixture {
protected:
    // The layer writes into the fixture's heard, so the lines can still be read whatever becomes
    // of the layer.
    Node* listeners() { return make<support::ListeningLayer>(heard)->withPopups(); }

    std::vector<std::string> heard;
};

TEST_F(DesktopHostTest, ReadsTheStoredGuestPastAMomentsLockOfAnotherProcess) {
    logIn();
    // Copied while the game still runs, to compare with what is read from the file after quit.
    const std::string guest = game->userId;
    quit();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(files().writablePath("_guest.dat").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);  // no reader gets in
    std::thread releaser([other] {
        // The read below meets the lock first. Letting go after half of
        // kStoreLockMomentMilliseconds leaves the other half for the read to succeed.
        std::this_thread::sleep_for(std::chrono::milliseconds(kStoreLockMomentMilliseconds / 2));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(desktop::storedGuestToken(files().writablePath(), Installation::configured()), guest);
    // The thread still uses the connection, so it has to finish before the connection is closed.
    releaser.join();
    sqlite3_close(other);
}

TEST_F(DesktopHostTest, AnswersEveryMessageInOrder) {
    logIn(Login::Kakao);
    showAsWorldMap(listeners());
    MultiFunc::KakaoManager_sendHeartMessage(game->friends.back().userId, "나");
    MultiFunc::KakaoManager_sendGiveMeHeartMessage(game->friends.back().userId, "나");
    MultiFunc::KakaoManager_sendInvitationMessage(game->invitableFriends.back().userId, "나");
    // The same kind of message as the first, to a receiver that gets a failure. Its answer must
    // carry the code and still come last.
    MultiFunc::KakaoManager_sendHeartMessage("0", "나");
    settle();
    EXPECT_THAT(heard, ElementsAre("2030 sent", "2037 sent", "2031 sent", "2030 failed -31"));
}

TEST_F(DesktopHostTest, InPlayAPurchaseIsAnsweredAndAMessageIsNot) {
    showAsPlay(listeners());
    MultiFunc::KakaoPurchase("veloria_2");
    KakaoDelegate::nativeSendHeartComplete();
    settle();
    // One matcher in ElementsAre also demands that nothing else was heard, which is how the
    // missing message answer is proved.
    EXPECT_THAT(heard, ElementsAre(AllOf(StartsWith("2019 bought {"), HasSubstr("veloria_2"))));
}

TEST_F(DesktopHostTest, TheProfileIsRefreshedOnlyAfterTheMapAndBeforeALogOut) {
    logIn(Login::Kakao);
    const std::size_t friends = game->friends.size();
    showAsWorldMap(Layer::create());
    // Spoils the name first, so a refresh that really ran shows as the server's name and one that
    // was ignored leaves "stale".
    const auto refreshedName = [&] {
        game->nickname = "stale";
        MultiFunc::kakaoLocalUser();
        settle();
        return game->nickname;
    };
    EXPECT_EQ(refreshedName(), "stale");
    game->worldMapShown = true;
    EXPECT_EQ(refreshedName(), server.samplePeople().localUser.nickname);
    // A refresh must not append the friends a second time.
    EXPECT_EQ(game->friends.size(), friends);
    MultiFunc::kakaoLogout();
    EXPECT_EQ(refreshedName(), "stale");
}

TEST_F(DesktopHostTest, OpensOnlyWebPagesAndTheMailThatItWritesItself) {
    for (const auto url :
         {"file:///etc/passwd", "/bin/sh", "--help", "", "mailto:x@a.test?body=pay", "https://a.test/"})
        game->KakaoManager_search_url(url);
    game->KakaoManager_cafe_url("mailto:x@a.test?body=pay");
    // The text is escaped byte by byte: the Korean syllable becomes its three UTF-8 bytes, and the
    // & and = become %26 and %3D. They thus stay part of the body instead of starting a bcc field.
    MultiFunc::sendEmailMessage("help@a.test", "문", "a b\n&bcc=x");
    EXPECT_THAT(shell.openedUrls,
                ElementsAre("https://a.test/", "mailto:help@a.test?subject=%EB%AC%B8&body=a%20b%0A%26bcc%3Dx"));
}

TEST_F(DesktopHostTest, TheExitDialogEndsTheGameOnlyOnYes) {
    logIn();
    runFor(1);
    pressBack();
    screenshot("exit_dialog");
    tapPicture("title_start_btn.png");
    // The start button lies under the dialog, so the tap must add no sound to the intro.
    EXPECT_THAT(sounds, ElementsAre("intro")) << "the dialog covers the scene";
    tapText("취소");
    EXPECT_FALSE(findLabel("종료"));

    // The first press opens the dialog and the second closes it again, without ending the game.
    pressBack();
    pressBack();
    EXPECT_FALSE(findLabel("종료"));
    EXPECT_FALSE(director().hasEnded());

    pressBack();
    tapText("종료");
    EXPECT_TRUE(director().hasEnded());
}

TEST(KakaoAnswers, ABlockedReceiverGivesTheCodeOfTheMessagesKind) {
    using namespace desktop;
    const server::SamplePeople people{.appFriends = {{.userId = 1, .messageBlocked = true}},
                                      .invitableFriends = {{.userId = 2, .messageBlocked = true}}};
    // The people hold numeric ids while the call takes text, so "1" has to find user 1.
    EXPECT_EQ(messageError(people, MessageKind::Heart, "1"), -16);
    EXPECT_EQ(messageError(people, MessageKind::Invitation, "2"), -17);
}

TEST(DeviceId, IsMadeOnceAndKept) {
    const support::TempFolder folder;
    const std::string id = desktop::loadDeviceId(folder.path("a"));
    EXPECT_EQ(desktop::loadDeviceId(folder.path("a")), id);
    EXPECT_NE(desktop::loadDeviceId(folder.path("b")), id);
}

}  // namespace
}  // namespace veloria
