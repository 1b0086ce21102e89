/*
 * Tests the settings pop-up and the dialogs it opens for logging out, withdrawing, coupons and
 * credits. A test starts the game as a guest or with Kakao, opens a dialog through its button and
 * compares what is shown with the server's requests, the calls to the host and the posted
 * notifications. Totals are checked against the 30 crystals a new player has. Many tests repeat a
 * tap or press back at an awkward moment, to show that a request goes out once and that no dialog
 * stays locked.
 */
#include <climits>
#include <filesystem>

#include "engine/ui/TextBox.h"
#include "game/app/Stores.h"
#include "game/social/SetupLayer.h"
#include "game/social/SetupSubDialog.h"
#include "game/social/SocialTest.h"
#include "support/engine/FileOpens.h"

namespace veloria {
namespace {

using testing::HasSubstr;

constexpr auto kBlockPath = "/api/_change_message_blocked.php";
constexpr auto kCouponPath = "/api/_coupon.php";
constexpr auto kGiftPath = "/api/_get_bonus.php";
constexpr auto kWithdrawPath = "/api/_unregister.php";

class Settings : public SocialTest {
protected:
    void openSettings() { openPopup<SetupLayer>(&SetupLayer::SetupLayerLayer, popup::kSetup); }

    // Opens the settings afresh each time, then the dialog. A name ending in .png is taken for a
    // button's picture, anything else for its text. The wait lets the dialog finish coming in.
    void openDialog(std::string_view button) {
        openSettings();
        button.ends_with(".png") ? tapPicture(button) : tapText(button);
        runFor(1.1);
    }

    // The switch has no text of its own, so its height is taken from the caption beside it.
    void flip(std::string_view caption) { tap({281, findLabel(caption)->y() + 3}); }

    void enterCoupon(std::string_view text) {
        tap(find<TextBox>());
        type(text);
        pressKey(Key::Enter);
        runFor(0.3);
    }

    void resume() {
        post(notification::kResumeSetupLayerCall);
        runFor(1);
    }

    // Returns false if the dialog is still there after the back key and the time to fade, so it
    // also serves to prove that a dialog is locked.
    bool dialogCloses() {
        pressBack();
        runFor(1.1);
        return !find<SetupSubDialog>();
    }
};

TEST_F(Settings, SwitchesActAtOnceAndAreStored) {
    start();
    openSettings();
    record({notification::kWorldMapUISoundCall});
    // Set by hand so that flipping the push switch has something to clear.
    app().pushTokenSent = true;
    // The effects go off first, and the switch itself must already be silent.
    flip("효과음");
    EXPECT_THAT(posted, IsEmpty());
    flip("배경음");
    flip("푸시 알림");
    EXPECT_EQ(audio().musicVolume(), 0);
    EXPECT_EQ(audio().effectsVolume(), 0);
    EXPECT_FALSE(app().pushTokenSent);
    EXPECT_FALSE(findSprite("check_v.png"));

    quit();
    start();
    EXPECT_FALSE(app().musicOn || app().effectsOn || app().pushOn);
    openSettings();
    EXPECT_FALSE(findSprite("check_v.png"));
    std::filesystem::remove(files().writablePath("device_0.dat"));  // the settings still hold for this run
    for (const char* caption : {"배경음", "효과음", "푸시 알림"}) flip(caption);
    EXPECT_TRUE(app().musicOn && app().effectsOn && app().pushOn);
    // Switched on, music plays at 0.6 and effects at full volume, so the two are not
    // interchangeable.
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.6f);
    EXPECT_EQ(audio().effectsVolume(), 1);
}

TEST_F(Settings, AGuestIsKnownByAccountNumberAndCannotLogOut) {
    start();
    app().giftEnabled = false;
    openSettings();
    screenshot("social_setup_guest");
    // The label joins a fixed run of digits and the account number into one text.
    EXPECT_EQ(countShown("1233452432" + app().accountSeq), 1);
    for (const char* absent : {"로그아웃", "탈퇴", "쿠폰"}) EXPECT_FALSE(findLabel(absent)) << absent;
    tapText("문의 하기");
    EXPECT_THAT(host.calls(java::kSendMail),
                ElementsAre(ElementsAre(app().installation.supportMail, "[벨로리아] 문의드립니다. [1.000.012]",
                                        "게임 버전 : 1.000.012      게임 계정 : " + app().accountSeq)));
}

TEST_F(Settings, AResumeReportsTheProfilesMessageBlock) {
    start(Login::Kakao);
    openSettings();
    screenshot("social_setup");
    // Repeated values are deliberate: a resume reports even when nothing has changed. These five
    // requests and the faulty one below make six, and the resume under the open coupon dialog adds
    // none.
    for (const bool blocked : {false, false, true, true, false}) {
        app().messageBlocked = blocked;
        resume();
        EXPECT_EQ(server.player().messagesBlocked, blocked);
        // Reads the settings back in, so the check is of what was stored and not just of what is
        // in memory.
        loadSystemInfo();
        EXPECT_EQ(app().kakaoMessageOn, !blocked);
    }
    server.injectFault(kBlockPath, kUnusable[0]);
    resume();
    EXPECT_FALSE(isWaiting());
    tapText("쿠폰 입력");
    resume();
    EXPECT_EQ(server.requestCount(kBlockPath), 6) << "none under a dialog";
}

TEST_F(Settings, TenThousandAnswersOfTheMessageBlockAreStoredInOneWrite) {
    start(Login::Kakao);
    openSettings();
    std::string entries = R"({"message_blocked":"0"})";
    // After the opening entry, even entries say "0" and odd ones are empty. The reply then ends
    // with a "1" and another empty entry. The flag must end as 1: the last entry that has a value
    // wins, and an empty one changes nothing.
    for (int entry = 1; entry < 10'000; ++entry) entries += entry % 2 == 0 ? R"(,{"message_blocked":"0"})" : ",{}";
    replyWith(kBlockPath, R"({"resultCode":0,"message_blocked":[)" + entries + R"(,{"message_blocked":"1"},{}]})");
    // Created just before the resume, so that opening the store during start-up is not counted.
    support::FileOpens opens(files().writablePath("device_0.dat"));
    resume();
    EXPECT_EQ(opens.take(), 1);
    EXPECT_FALSE(isWaiting());
    EXPECT_EQ(app().messageBlockedFlag, 1);
    loadSystemInfo();
    EXPECT_FALSE(app().kakaoMessageOn);
}

TEST_F(Settings, LoggingOutTellsKakaoOnceAndLeaves) {
    start(Login::Kakao);
    record({notification::kKaKaoLogOutCall});
    // The agreement is set first, so that the "0" at the end shows that logging out withdrew it.
    runStatement(Store::Device, "UPDATE _DEVICE SET _ISAGREED = '1'");
    openDialog("kakaologout_btn.png");
    screenshot("social_logout");
    // A fixed place, because the button has to be hit again while its dialog is already fading.
    const Vec2 confirm = screenCenter() - Vec2{0, 70};
    // Back comes first here, so the confirming tap falls on a closing dialog and must not log out.
    pressBack();
    tap(confirm);
    runFor(1.1);
    EXPECT_THAT(host.calls(java::kLogout), IsEmpty());

    openDialog("kakaologout_btn.png");
    tap(confirm);
    tap(confirm);
    EXPECT_TRUE(dialogCloses());
    EXPECT_EQ(host.calls(java::kLogout).size(), 1u);
    EXPECT_THAT(posted, ElementsAre("KaKaoLogOutCall 1"));
    EXPECT_EQ(audio().music(), "");
    EXPECT_EQ(queryText(Store::Device, "SELECT _ISAGREED FROM _DEVICE"), "0");
}

TEST_F(Settings, WithdrawingLeavesOnlyWhenTheServerAgrees) {
    // An amount no new player has: finding 30 after the next login proves that the old account is
    // gone.
    server.editPlayer([](server::Player& player) { player.crystals = 999; });
    start(Login::Kakao);
    record({notification::kKaKaoLogOutCall});
    openDialog("게임 탈퇴");
    screenshot("social_withdraw");
    // Only the first attempt fails. It must neither log out nor lock the dialog, so the same
    // button works on the second tap.
    server.injectFault(kWithdrawPath, kUnusable[0]);
    const Vec2 confirm = screenCenter() - Vec2{0, 70};
    tap(confirm);
    runFor(0.5);
    EXPECT_FALSE(isWaiting());
    EXPECT_THAT(posted, IsEmpty());

    tap(confirm);
    runFor(0.5);
    EXPECT_THAT(posted, ElementsAre("KaKaoLogOutCall 1"));
    EXPECT_FALSE(host.calls(java::kUnregister).empty());
    quit();
    start(Login::Kakao);
    EXPECT_EQ(app().crystalCount, 30);
}

TEST_F(Settings, ACouponPaysOnce) {
    start();
    openDialog("쿠폰 입력");
    EXPECT_TRUE(findLabel("여기에 쿠폰번호를 입력하세요."));
    // With the box empty, confirming sends nothing.
    tapText("확인");
    EXPECT_EQ(server.requestCount(kCouponPath), 0);
    type("ab-1/\"2\\");
    screenshot("social_coupon");
    tapText("확인");
    runFor(0.3);
    EXPECT_THAT(server.requests(kCouponPath), ElementsAre(HasSubstr(R"("ab 1  2\\")")));
    EXPECT_TRUE(findLabel("쿠폰 번호가 유효하지 않습니다."));
    runFor(3);

    enterCoupon(server::kSampleCoupon);
    const Label* paid = findLabel("+ 20   룰루♬~ 쿠폰 보너스 획득!");
    ASSERT_TRUE(paid);
    const Sprite* crystal = findSprite("crystal_item_1.png");
    // Both sides are measured from the middle of the parent, so half its width is taken off the
    // crystal's x. The crystal must lie more than 10 to the left of the text's left edge.
    EXPECT_LT(crystal->x() - crystal->parent()->width() / 2, -paid->width() / 2 - 10) << "it touches the text";
    runFor(1);
    screenshot("social_coupon_paid");
    // Once a coupon has paid, the box takes no more input and confirming sends nothing, so the
    // count stays at two: the invalid code and the sample.
    tap(find<TextBox>());
    EXPECT_FALSE(find<TextBox>()->isEditing());
    tapText("확인");
    EXPECT_EQ(find<TextBox>()->text(), "쿠폰이 성공적으로 사용되었습니다.");
    EXPECT_EQ(server.requestCount(kCouponPath), 2);

    openDialog("쿠폰 입력");
    enterCoupon(server::kSampleCoupon);
    EXPECT_TRUE(findLabel("이미 사용한 쿠폰 입니다."));
    EXPECT_EQ(app().crystalCount, 50);
    expectTotalsSurviveRestart(Login::Guest);
}

TEST_F(Settings, EachOutcomeOfACouponIsShownAndItsCrystalsCountWhateverTheResult) {
    start();
    openDialog("쿠폰 입력");
    // The result chooses the message, but crystals are added whatever it is: the used coupon
    // brings 3 and the accepted one 0, so 30 becomes 33.
    replyWith(kCouponPath, R"({"resultCode":0,"output_coupon":[{"result":2,"crystal":3},{"result":1,"crystal":0}]})");
    enterCoupon("ANY");
    EXPECT_EQ(countShown("이미 사용한 쿠폰 입니다."), 1);
    EXPECT_EQ(countShown("+ 0   룰루♬~ 쿠폰 보너스 획득!"), 1);
    EXPECT_EQ(app().crystalCount, 33);
    EXPECT_EQ(find<TextBox>()->text(), "쿠폰이 성공적으로 사용되었습니다.");
}

TEST_F(Settings, AnOutcomeThatWouldPayOnceMoreIsNeitherShownNorPaid) {
    start();
    openDialog("쿠폰 입력");
    // The third entry is the second with result 1 and is skipped, message and 7 crystals alike,
    // though the first paid 0. Entries with other results still count, before and after it: 30 + 0
    // + 3 + 0 = 33.
    replyWith(kCouponPath, R"({"resultCode":0,"output_coupon":[{"result":1,"crystal":0},{"result":2,"crystal":3},)"
                           R"({"result":1,"crystal":7},{"result":0,"crystal":0}]})");
    enterCoupon("ANY");
    EXPECT_EQ(countShown("+ 0   룰루♬~ 쿠폰 보너스 획득!"), 1);
    EXPECT_EQ(countShown("이미 사용한 쿠폰 입니다."), 1);
    EXPECT_EQ(countShown("+ 7   룰루♬~ 쿠폰 보너스 획득!"), 0) << "the coupon has paid";
    EXPECT_EQ(countShown("쿠폰 번호가 유효하지 않습니다."), 1);
    EXPECT_EQ(app().crystalCount, 33);
    EXPECT_EQ(timesPlayed("wow"), 1);
}

TEST_F(Settings, TenThousandOutcomesOfOneCouponShowFewAndPayOnce) {
    const struct {
        const char* outcome;
        const char* text;
        int mostShown;
        int paid;
    } kCases[] = {{R"({"result":1,"crystal":20})", "+ 20   룰루♬~ 쿠폰 보너스 획득!", 1, 20},
                  {R"({"result":0,"crystal":0})", "쿠폰 번호가 유효하지 않습니다.", 4, 0}};
    for (const auto& [outcome, text, mostShown, paid] : kCases) {
        start();
        openDialog("쿠폰 입력");
        std::string outcomes = outcome;
        // The string already holds one outcome, so 9,999 more make ten thousand.
        for (int entry = 1; entry < 10'000; ++entry) outcomes += std::string(",") + outcome;
        replyWith(kCouponPath, R"({"resultCode":0,"output_coupon":[)" + outcomes + "]}");
        const int crystals = app().crystalCount;
        const auto sprays = [] { return std::ssize(findAll<ParticleSystem>()); };
        // Counted beforehand, as other particle effects may be running. One payment adds three
        // sprays, however many outcomes repeat it.
        const auto spraysBefore = sprays();
        sounds.clear();
        enterCoupon("ANY");
        // The upper bound keeps a long answer from filling the screen with labels; the lower one
        // makes sure that the player is told at all.
        EXPECT_THAT(countShown(text), testing::AllOf(testing::Ge(1), testing::Le(mostShown))) << text;
        EXPECT_EQ(app().crystalCount, crystals + paid) << text;
        EXPECT_EQ(timesPlayed("wow"), paid > 0 ? 1 : 0) << text;
        EXPECT_EQ(sprays() - spraysBefore, paid > 0 ? 3 : 0) << "confetti, " << text;
        quit();
    }
}

TEST_F(Settings, CouponCrystalsStopAtTheMostThatCanBeHeld) {
    start();
    openDialog("쿠폰 입력");
    // The first entry alone would carry 30 crystals past the largest int, and the second comes
    // when the total is already there. Both must stop at the limit instead of wrapping round.
    replyWith(kCouponPath, R"({"resultCode":0,"output_coupon":[{"result":0,"crystal":2147483647},)"
                           R"({"result":0,"crystal":2147483647}]})");
    enterCoupon("ANY");
    EXPECT_EQ(app().crystalCount, INT_MAX);
}

TEST_F(Settings, ClosingTheCouponDialogSendsNothing) {
    start();
    openDialog("쿠폰 입력");
    type(server::kSampleCoupon);
    // The code is typed and ready to send, but the dialog starts to close. Neither the tap nor
    // Enter during the fade may send it.
    tap(FramedPopup::topCloseButtonPlace());
    tap(screenCenter() + Vec2{95, 70});
    pressKey(Key::Enter);
    runFor(1.1);
    EXPECT_EQ(server.requestCount(kCouponPath), 0);
    EXPECT_TRUE(closesWith(notification::kSetupLayerCall));
}

TEST_F(Settings, TheCreditsEndInAGiftThatIsGivenOnce) {
    start();
    openDialog("만든 사람들");
    runFor(30);
    EXPECT_TRUE(findLabel("You"));
    EXPECT_EQ(countShown("선물 받기"), 0);
    runFor(2);
    screenshot("social_credits");
    // Tapped by place, so that the second tap lands there even if the button has gone.
    const Vec2 gift{255, screenHeight() / 2 - 165};
    tap(gift);
    EXPECT_FALSE(dialogCloses()) << "while it celebrates";
    EXPECT_TRUE(findLabel("x 15"));
    screenshot("social_credits_gift");
    runFor(2);
    tap(gift);
    EXPECT_TRUE(dialogCloses());
    EXPECT_EQ(server.requestCount(kGiftPath), 1);
    EXPECT_EQ(app().crystalCount, 45);

    expectTotalsSurviveRestart(Login::Guest);
    // After the restart the gift must be known as taken from the server's data, so the credits run
    // past the 32 seconds at which it was offered before.
    openDialog("만든 사람들");
    runFor(33);
    EXPECT_EQ(countShown("선물 받기"), 0);
}

TEST_F(Settings, ATakenGiftIsNotOfferedAgainAndTheCreditsEndWithThePlayer) {
    start(Login::Kakao);
    // Marks the gift as taken in the game's own item counts, without a request.
    app().itemCounts[kGiftTakenSlot] = 1;
    openDialog("만든 사람들");
    runFor(33);
    EXPECT_TRUE(findLabel("And"));
    EXPECT_TRUE(findLabel(app().nickname));
    EXPECT_FALSE(findLabel("You"));
    EXPECT_FALSE(findLabel("선물 받기"));
}

TEST_F(Settings, ARefusedGiftBringsTheNetworkErrorAndADeclinedOneStaysOnOffer) {
    start();
    openDialog("만든 사람들");
    record({notification::kConnectInternetErrorWorldLayerCall});
    runFor(32);
    for (const char* answer : {R"({"resultCode":0})", R"({"resultCode":1})"}) {
        // In the second round this judges the first answer: code 0 without a gift posts nothing
        // and leaves the button to be tapped again. Code 1 then brings the network error.
        EXPECT_THAT(posted, IsEmpty());
        replyWith(kGiftPath, answer);
        tapText("선물 받기");
        settle();
        EXPECT_FALSE(isWaiting());
    }
    EXPECT_THAT(posted, ElementsAre("ConnectInternetErrorWorldLayerCall 1"));
    EXPECT_EQ(app().crystalCount, 30);
}

TEST_F(Settings, UnusableAnswersLeaveNoDialogLocked) {
    start();
    for (const server::Fault& fault : kUnusable) {
        server.injectFault(kCouponPath, fault);
        openDialog("쿠폰 입력");
        enterCoupon(server::kSampleCoupon);
        EXPECT_FALSE(isWaiting());
        EXPECT_TRUE(dialogCloses());

        server.injectFault(kGiftPath, fault);
        openDialog("만든 사람들");
        runFor(32);
        tapText("선물 받기");
        step(2);
        EXPECT_FALSE(isWaiting());
        EXPECT_TRUE(dialogCloses());
    }
    // One request for each fault: the gift is offered again in the second round, as an unusable
    // answer does not count as taking it.
    EXPECT_EQ(server.requestCount(kGiftPath), 2);
    EXPECT_EQ(app().crystalCount, 30);
}

}  // namespace
}  // namespace veloria
