/*
 * Exercises the list for sending hearts and the list for asking for them, which work on the same
 * friend records. A send involves the Kakao host and the server, whose answer sets heartCooldown;
 * an ask makes no server request and sets askCooldown to a minute. A running cooldown or a failed
 * message keeps a row from being confirmed again. Favourites and the failure mark show in both
 * lists, while the two cooldowns are kept apart.
 */
#include "game/app/KakaoDelegate.h"
#include "game/social/GiftHeartLayer.h"
#include "game/social/GiveMeHeartLayer.h"
#include "game/social/SocialTest.h"

namespace veloria {
namespace {

constexpr auto kSendPath = "/api/_heart_send_data.php";

class HeartLists : public SocialTest {
protected:
    HeartLists() { start(Login::Kakao); }
    void openSending() { openPopup<GiftHeartLayer>(&GiftHeartLayer::GiftHeartLayerLayer, popup::kGiftHeart); }
    void openAsking() { openPopup<GiveMeHeartLayer>(&GiveMeHeartLayer::GiveMeHeartLayerLayer, popup::kAskHeart); }
    static Vec2 starOf(std::string_view name) { return {31, rowWith(name).y + 2}; }
};

TEST_F(HeartLists, ASentHeartStartsTheServersCooldown) {
    openSending();
    EXPECT_FALSE(findLabel("여행자")) << "the player is not listed";
    confirmRow("달토끼");
    const FriendRecord& receiver = *app().friendByAccount("102");
    EXPECT_THAT(host.calls(java::kSendHeart), ElementsAre(ElementsAre(receiver.userId, "여행자")));
    EXPECT_TRUE(findLabel("친구에게 하트를 보냈습니다."));
    // 3599 is 59 * 60 + 59, hence the 59:59 below; the cooldown for asking is separate and stays
    // at 0.
    EXPECT_EQ(receiver.heartCooldown, 3599);
    EXPECT_TRUE(findLabel("59:59"));
    EXPECT_EQ(receiver.askCooldown, 0);
    ASSERT_TRUE(runUntil([] { return findLabel("59:58"); }, 3));
    confirmRow("달토끼");
    EXPECT_EQ(server.requestCount(kSendPath), 1);
    tap(starOf("별빛소녀"));
    tap(rowWith("구름빵"));
    runFor(0.3);
    screenshot("social_send");

    // Leaves 61 of the 3599 seconds by the server's clock; one more goes while the list comes in,
    // which gives 01:00.
    serverTime += 3599 - 61;
    expectTotalsSurviveRestart();
    openSending();
    EXPECT_TRUE(findLabel("01:00"));
}

TEST_F(HeartLists, AnAnswerWithoutACooldownLeavesTheFriendReady) {
    std::vector<server::Fault> faults(std::begin(kUnusable), std::end(kUnusable));
    for (const char* reply : {R"({"resultCode":0})", R"({"resultCode":0,"send_heart":[{"release_date":"0"}]})"}) {
        faults.push_back({server::Fault::Kind::Reply, 1, reply});
    }
    openSending();
    for (const server::Fault& fault : faults) {
        server.injectFault(kSendPath, fault);
        // The same friend is used each time, so a cooldown set by an earlier answer would block a
        // later request and leave the count under 4.
        confirmRow("달토끼");
        EXPECT_FALSE(isWaiting());
        EXPECT_FALSE(findLabel("수신 거부중"));
    }
    EXPECT_EQ(server.requestCount(kSendPath), 4);
}

TEST_F(HeartLists, AskingCoolsDownForAMinuteWithoutTheServer) {
    openAsking();
    // A copy, not a reference: compared at the end, it shows that no request was made in between.
    const auto requests = server.requestedPaths();
    confirmRow("민준");
    EXPECT_TRUE(isWaiting());
    ASSERT_TRUE(runUntil([] { return findLabel("01:00"); }, 0.5));
    runFor(0.2);
    EXPECT_TRUE(findLabel("하트 요청을 보냈습니다."));
    EXPECT_EQ(app().friendByAccount("103")->askCooldown, 60);
    EXPECT_EQ(app().friendByAccount("103")->heartCooldown, 0);
    tap(rowWith("달토끼"));
    runFor(0.3);
    screenshot("social_ask");
    // With the waits above this makes 57.5 seconds plus the taps, still short of 60, so the next
    // try adds no call; two seconds later the minute is over.
    runFor(57);
    confirmRow("민준");
    EXPECT_EQ(host.calls(java::kAskForHeart).size(), 1u);
    runFor(2);
    confirmRow("민준");
    EXPECT_EQ(host.calls(java::kAskForHeart).size(), 2u);
    EXPECT_EQ(server.requestedPaths(), requests);
}

TEST_F(HeartLists, ACooldownShowsOnlyItsMinutesAndSecondsAndKeepsTheRowShut) {
    // Each goes down by one while the list comes in.
    app().friendByAccount("101")->heartCooldown = 3601;
    app().friendByAccount("102")->heartCooldown = 3662;
    app().friendByAccount("103")->heartCooldown = 62;
    openSending();
    // 3600, 3661 and 61 seconds remain; without the hours they read 00:00, 01:01 and 01:01. The
    // first row looks ready but still has an hour to go.
    EXPECT_EQ(countShown("00:00"), 1);
    EXPECT_EQ(countShown("01:01"), 2);
    confirmRow("00:00");
    EXPECT_THAT(host.calls(java::kSendHeart), IsEmpty());
}

TEST_F(HeartLists, AKakaoFailureMarksTheFriendInBothLists) {
    host.silent = true;
    openAsking();
    confirmRow("민준");
    tap(FramedPopup::topCloseButtonPlace());
    EXPECT_FALSE(closesWith(notification::kGiveMeHeartLayerCall)) << "while the message is under way";
    KakaoDelegate::nativeSendGiveMeHeartFaile("-31");
    runFor(1.5);
    EXPECT_EQ(countShown("메시지를 보낼 수 없는 친구입니다."), 1);
    runFor(1);
    EXPECT_EQ(countShown("수신 거부중"), 1);
    openSending();
    EXPECT_NEAR(rowWith("수신 거부중").y, rowWith("민준").y, 3);
    confirmRow("민준");
    EXPECT_THAT(host.calls(java::kSendHeart), IsEmpty());
}

TEST_F(HeartLists, FavouritesAreStoredAndLeadFromTheNextOpening) {
    openSending();
    const float firstRow = rowWith("별빛소녀").y;
    const Vec2 star = starOf("서연");
    drag(star, star, 90);  // a press that lasts through a redraw
    EXPECT_TRUE(findSprite("friend_star.png"));
    EXPECT_EQ(rowWith("별빛소녀").y, firstRow);

    quit();
    start(Login::Kakao);
    openAsking();
    // Seeing the favourite first in the other list after a restart proves both that it was stored
    // and that the lists share it.
    EXPECT_EQ(rowWith("서연").y, firstRow);
    tap(starOf("서연"));
    openSending();
    EXPECT_EQ(rowWith("별빛소녀").y, firstRow);
}

TEST_F(HeartLists, AReloadDuringASlideDoesNotStopTheCountdown) {
    app().friendByAccount("101")->heartCooldown = 10;
    openSending();
    tap(rowWith("민준"));
    tap(starOf("달토끼"));
    // Ten seconds are down to nine once the list is in, so 00:05 is due about four seconds later,
    // inside the limit of five.
    EXPECT_TRUE(runUntil([] { return findLabel("00:05"); }, 5));
}

TEST_F(HeartLists, TheAskButtonHandsOverToTheOtherList) {
    openSending();
    record({notification::kOpenGeveMeHeartLayerCall, notification::kGiftHeartLayerCall});
    tapText("하트 요청하기");
    EXPECT_THAT(posted, ElementsAre("OpenGeveMeHeartLayerCall 1"));
    runFor(1);
    // The request for the other list has to come first, with this list's own closing notification
    // following it.
    EXPECT_THAT(posted, ElementsAre("OpenGeveMeHeartLayerCall 1", "GiftHeartLayerCall 2"));
}

}  // namespace
}  // namespace veloria
