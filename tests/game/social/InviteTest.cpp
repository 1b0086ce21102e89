/*
 * Drives the invite popup from opening to reward against a scripted server and Kakao host. Opening
 * fetches the total and today's count; confirming a row calls the host, and a failed message is
 * never recorded with the server. The total in the record's answer moves the track and decides
 * whether a reward at 10, 20, 30 or 40 is paid. Tests steer this with prepared replies, by moving
 * serverTime, or by silencing the host and calling the KakaoDelegate callbacks themselves.
 */
#include <climits>
#include <filesystem>

#include "game/app/KakaoDelegate.h"
#include "game/app/Text.h"
#include "game/social/InviteLayer.h"
#include "game/social/SocialTest.h"

#include "engine/ui/ProgressBar.h"

namespace veloria {
namespace {

constexpr auto kTotalsPath = "/api/_invite_total_count.php";
constexpr auto kRecordPath = "/api/_invite_send_data.php";
constexpr auto kRewardCaption = "룰루♬~ 초대 보상 획득!";

// The counts go out as quoted strings, and the doubled braces are fmt's escape for literal ones:
// totals(9) carries a total of "9" and "0" for today.
std::string totals(int total, int today = 0) {
    return fmt::format(R"({{"resultCode":0,"invite":[{{"totalInviteCount":"{}","today_InviteCount":"{}"}}]}})", total,
                       today);
}

class Invitations : public SocialTest {
protected:
    Invitations() { start(Login::Kakao); }
    void openList() { openPopup<InviteLayer>(&InviteLayer::InviteLayerLayer, popup::kInvite); }

    /// Invites the first friend of a fresh list, and runs until a reward's card would be up.
    void inviteOne() {
        openList();
        confirmRow("초대하기");
        runFor(1.5);
    }
};

TEST_F(Invitations, FortyInvitationsOverTwoDaysPayEveryReward) {
    for (int total = 1; total <= 40; ++total) {
        // Thirty invitations have gone out on this day, so the 31st is refused until the clock
        // moves on by a day.
        if (total == 31) {
            openList();
            confirmRow("초대하기");
            EXPECT_TRUE(findLabel("하루 최대 초대인원을 초과하여 더이상 초대할 수 없습니다."));
            screenshot("social_invite_limit");
            EXPECT_EQ(host.calls(java::kInvite).size(), 30u);
            EXPECT_TRUE(closesWith(notification::kInviteLayerCall));
            serverTime += 24 * 3600;
        }
        inviteOne();
        ASSERT_TRUE(findLabel(fmt::format("{}/40", total)));
        EXPECT_EQ(findLabel(kRewardCaption) != nullptr, total % 10 == 0) << total;
        EXPECT_EQ(countShown("지급완료"), total / 10);
        if (total % 10 == 0) screenshot(fmt::format("social_invite_{}", total));
    }
    runFor(2.5);
    EXPECT_EQ(find<ProgressBar>()->percent(), 100);
    EXPECT_TRUE(closesWith(notification::kInviteLayerCall));
    // The 5 held at the start, one for each invitation, and 5 from the reward at 10.
    EXPECT_EQ(app().heartCount, 5 + 40 + 5);
    EXPECT_EQ(app().crystalCount, 30 + 30);
    EXPECT_THAT(std::span(app().itemCounts).first(4), ElementsAre(6, 6, 3, 3));
    serverTime -= 24 * 3600;  // or the restart would add the daily crystal
    expectTotalsSurviveRestart();
}

TEST_F(Invitations, OnlyATotalThatLandsOnAMilestonePaysItsReward) {
    // From 9, a total of 11 steps over the reward at 10 and earns only the invitation's own heart,
    // while exactly 10 pays 5 even with gifts off. From 10, moving on to 11 does not pay that
    // reward again, and a reply without a total credits no heart.
    const struct {
        int before;
        std::string reply;
        bool gifts;
        int hearts;
    } cases[] = {
        {9, totals(11), true, 1},
        {9, totals(10), false, 5},
        {10, totals(11), true, 1},
        {10, R"({"resultCode":0})", true, 0},
    };
    for (const auto& [before, reply, gifts, hearts] : cases) {
        SCOPED_TRACE(reply);
        app().heartCount = 0;
        app().giftEnabled = gifts;
        replyWith(kTotalsPath, totals(before));
        replyWith(kRecordPath, reply);
        inviteOne();
        runFor(2.5);
        EXPECT_EQ(app().heartCount, hearts);
        // The label follows giftEnabled alone, so it is expected in the last case too, where no
        // heart is credited.
        EXPECT_EQ(findLabel("Bonus +1") != nullptr, gifts);
        if (!gifts) screenshot("social_invite_plain");
        EXPECT_TRUE(closesWith(notification::kInviteLayerCall));
    }
}

TEST_F(Invitations, RewardsOnTopOfTheMostThatCanBeHeldAddNothing) {
    app().giftEnabled = true;
    for (const int milestone : {10, 20, 40}) {
        SCOPED_TRACE(milestone);
        // Adding to INT_MAX would overflow a signed int, which is undefined behaviour, so each
        // credit has to stop at the limit.
        app().heartCount = app().crystalCount = app().itemCounts[0] = INT_MAX;
        replyWith(kTotalsPath, totals(milestone - 1));
        replyWith(kRecordPath, totals(milestone));
        inviteOne();
        EXPECT_TRUE(findLabel(kRewardCaption));
        runFor(2.5);
        EXPECT_THAT(std::tuple(app().heartCount, app().crystalCount, app().itemCounts[0]),
                    testing::FieldsAre(INT_MAX, INT_MAX, INT_MAX));
        EXPECT_TRUE(closesWith(notification::kInviteLayerCall));
    }
}

TEST_F(Invitations, ATotalBeyondTheTrackFillsItAndPaysNothingMore) {
    // Both totals lie past 40: the label shows the true 45, while the bar stays at 100 and the
    // four rewards count as paid.
    replyWith(kTotalsPath, totals(44));
    replyWith(kRecordPath, totals(45));
    app().heartCount = 0;
    inviteOne();
    runFor(2.5);
    EXPECT_TRUE(findLabel("45/40"));
    EXPECT_EQ(countShown("지급완료"), 4);
    EXPECT_EQ(find<ProgressBar>()->percent(), 100);
    EXPECT_FALSE(findLabel(kRewardCaption));
    EXPECT_EQ(app().heartCount, 1) << "the invitation's own heart only";
}

TEST_F(Invitations, OnlyExactlyThirtyTodayStopsAnInvitation) {
    // One count on either side of the limit: the stop applies to a count equal to 30, so 31 still
    // gets through.
    for (const int today : {29, 31}) {
        const std::size_t sent = host.calls(java::kInvite).size();
        replyWith(kTotalsPath, totals(today, today));
        inviteOne();
        EXPECT_EQ(host.calls(java::kInvite).size(), sent + 1) << today;
        EXPECT_FALSE(findLabel("하루 최대 초대인원을 초과하여 더이상 초대할 수 없습니다."));
    }
}

TEST_F(Invitations, UnusableAnswersUnlockAndCreditNothing) {
    for (const server::Fault& fault : kUnusable) {
        server.injectFault(kTotalsPath, fault);
        server.injectFault(kRecordPath, fault);
        inviteOne();
        EXPECT_FALSE(isWaiting());
        // Hearts carry over from round to round, so a steady 5 means that none of the answers so
        // far credited one.
        EXPECT_EQ(app().heartCount, 5);
        EXPECT_TRUE(closesWith(notification::kInviteLayerCall));
    }
}

TEST_F(Invitations, EachKakaoFailureShowsItsTextAndRulesTheFriendOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"-32", "오늘은 더이상 초대할 수 없습니다"},      {"-31", "메시지를 보낼 수 없는 친구입니다."},
        {"-17", "초대 메시지 수신을 차단한 친구입니다."}, {"-16", "메시지 수신을 차단한 친구입니다."},
        {"-14", "메시지 수신을 차단한 친구입니다."},      {"-11", "탈퇴한 사용자입니다."},
        {"-99", "메시지 전송이 실패하였습니다."},
    };
    host.silent = true;
    for (const auto& [code, text] : cases) {
        openList();
        confirmRow("초대하기");
        EXPECT_FALSE(closesWith(notification::kInviteLayerCall));
        // The silent host leaves the message pending, which is why the popup refused to close;
        // this callback ends the wait.
        KakaoDelegate::nativeSendInviteFaile(code);
        runFor(1.5);
        EXPECT_EQ(countShown(text), 1) << code;
        EXPECT_FALSE(isWaiting());
        runFor(1);
        // One mark in each round: the reopened list does not show those of earlier rounds.
        EXPECT_EQ(countShown("초대불가"), 1);
        EXPECT_TRUE(closesWith(notification::kInviteLayerCall));
    }
    EXPECT_EQ(server.requestCount(kRecordPath), 0);
}

TEST_F(Invitations, FriendsWhoCannotBeInvitedDoNotSlide) {
    app().invitableFriends[0].supportedDevice = false;
    app().invitableFriends[1].messageBlocked = true;
    openList();
    confirmRow("지원하지 않는 os를\n사용하는 유저입니다");
    confirmRow("초대완료");
    // Both callbacks arrive with no message under way, so they must neither mark a friend nor
    // record an invitation.
    KakaoDelegate::nativeSenInviteComplete();  // nobody asked
    KakaoDelegate::nativeSendInviteFaile("-11");
    tap(rowWith("초대하기"));
    awaitPictures();
    runFor(1);
    screenshot("social_invite");
    EXPECT_FALSE(findLabel("탈퇴한 사용자입니다."));
    EXPECT_FALSE(findLabel("초대불가"));
    EXPECT_THAT(host.calls(java::kInvite), IsEmpty());
    EXPECT_EQ(server.requestCount(kRecordPath), 0);
}

TEST_F(Invitations, AnAddressOfThreeLettersNamesAPicture) {
    const std::string sample = files().writablePath(returnUrlFileName(app().friends[1].profileImageUrl));
    ASSERT_TRUE(fileExists(sample));
    for (const char* name : {"b", "ab"}) {
        // Both files exist, so a missing file cannot explain the one placeholder expected below:
        // "a/b" leads to the file b, while the two-letter address is not used as a picture.
        std::filesystem::copy_file(sample, files().writablePath(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    app().invitableFriends.resize(2);
    app().invitableFriends[0].profileImageUrl = "a/b";
    app().invitableFriends[1].profileImageUrl = "ab";
    openList();
    EXPECT_EQ(
        std::ranges::count_if(findAll<Sprite>(), [](const Sprite* s) { return s->pictureName() == "friend_null.png"; }),
        1);
}

TEST_F(Invitations, FiveHundredFriendsScrollWithOnlyTheVisibleCells) {
    app().invitableFriends.clear();
    for (int i = 0; i < 500; ++i) {
        app().invitableFriends.push_back({std::to_string(i), fmt::format("친구{}", i), "0", "", false, "", true});
    }
    openList();
    tap(rowWith("친구0"));
    const int nodes = liveNodeCount();
    for (int flings = 0; !findLabel("친구499"); ++flings) {
        ASSERT_LT(flings, 100);
        drag({160, 80}, {160, 280}, 3);
        runFor(0.5);
        // Cells have to be reused while scrolling; one kept for each of the 500 friends would go
        // far over the 50 extra nodes allowed.
        ASSERT_LT(liveNodeCount(), nodes + 50);
    }
    // The offset is far out of range and has to be clamped for the first row to come back into
    // view. That row was opened before the scrolling, so its question must survive the reuse of
    // its cell.
    find<TableView>()->setContentOffset({0, -1e6});
    EXPECT_TRUE(findLabel("친구0님을 초대할까요?")) << "the row is still open";
}

}  // namespace
}  // namespace veloria
