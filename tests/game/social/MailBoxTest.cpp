/*
 * Drives the mailbox pop-up, and the notice viewer it opens, with taps at screen positions against
 * a local server whose answers each test chooses. The fixture starts the game logged in; a test
 * then opens the mailbox, finds rows by their text and compares labels, request counts and the
 * totals in app(). Faults and canned replies belong to a request path and have to be set before
 * the step that sends the request. The waits between taps matter, as several checks look at a
 * state halfway through an animation or a download.
 */
#include <climits>

#include "game/app/Text.h"
#include "game/social/MailBoxLayer.h"
#include "game/social/NoticeLayer.h"
#include "game/social/SocialTest.h"
#include "game/stage/RankingRow.h"
#include "server/content/Pictures.h"
#include "support/engine/BlankPictures.h"

namespace veloria {
namespace {

constexpr auto kListPath = "/api/_select_mail_box_heart.php";
constexpr auto kTakePath = "/api/_heart_get_data.php";

class MailBox : public SocialTest {
protected:
    MailBox() { start(Login::Kakao); }
    void openMailBox() { openPopup<MailBoxLayer>(&MailBoxLayer::MailBoxLayerLayer, popup::kMailBox); }

    /// Gives the first sender, whose picture the start-up has fetched, the picture at `path` instead.
    std::string givePicture(const std::string& path) {
        // The address points at the local server, so the next download is counted and can be made
        // to fail there. The result is the file in which that download would be kept.
        app().friendByAccount("101")->profileImageUrl = "http://" + server.host() + path;
        return files().writablePath(returnUrlFileName(path));
    }
};

TEST_F(MailBox, TwoTapsTakeAHeartOnce) {
    // A refill is under way, so the 0 expected below shows that taking the heart stopped it, not
    // that none had run.
    app().heartTimer = 77;
    openMailBox();
    EXPECT_EQ(countShown("공지사항 보기"), 2);
    EXPECT_EQ(app().mailHeartCount, 5);

    tap(rowWith("별빛소녀"));
    runFor(1.5);
    // Looked up while the row is still closed: an open row no longer shows its sender's name, and
    // rowWith would find nothing.
    const Vec2 second = rowWith("민준");
    EXPECT_FALSE(findLabel("별빛소녀")) << "an open row stays open across a redraw";
    screenshot("social_mailbox");
    tap(second);
    runFor(0.3);
    EXPECT_TRUE(findLabel("별빛소녀"));
    // One confirm label means one open row: opening the second closed the first. Opening alone
    // asks the server nothing.
    EXPECT_EQ(countShown("확인"), 1);
    EXPECT_EQ(server.requestCount(kTakePath), 0);

    // The row is already open, so the first of these taps takes the heart and the second has to be
    // ignored: one request, hearts from 5 to 6, waiting hearts from 5 to 4.
    tap(second);
    tap(second);  // before the answer and the redraw
    runFor(0.5);
    EXPECT_TRUE(findLabel("친구가 보내준 하트를 받았습니다."));
    screenshot("social_mailbox_taken");
    confirmRow("하트 받았음");
    EXPECT_EQ(server.requestCount(kTakePath), 1);
    EXPECT_EQ(app().heartCount, 6);
    EXPECT_EQ(app().heartTimer, 0);
    EXPECT_EQ(app().mailHeartCount, 4);
    expectTotalsSurviveRestart();
    // Checked apart, since the restart helper compares hearts, crystals and items but not the
    // hearts waiting in the mail.
    EXPECT_EQ(app().mailHeartCount, 4);
}

TEST_F(MailBox, AHeartOnTopOfTheMostHeartsAddsNothing) {
    // One more heart would overflow the int. The heart is still taken and its message shown, but
    // the count stays where it is.
    app().heartCount = INT_MAX;
    openMailBox();
    confirmRow("하트 받기");
    EXPECT_TRUE(findLabel("친구가 보내준 하트를 받았습니다."));
    EXPECT_EQ(app().heartCount, INT_MAX);
}

TEST_F(MailBox, ListsOnlyTheHeartsOfFriends) {
    // Of three hearts, the one from 7777 is dropped because no friend has that number. The two
    // from 102 stay separate rows, so a sender may appear twice.
    replyWith(kListPath, R"({"resultCode":0,"userData":[{"Index":"1","sendAccountSeq":"102"},
        {"Index":"2","sendAccountSeq":"7777"},{"Index":"3","sendAccountSeq":"102"}]})");
    openMailBox();
    EXPECT_EQ(countShown("하트 받기"), 2);
    EXPECT_EQ(countShown("달토끼"), 2);
    EXPECT_EQ(app().mailHeartCount, 2);
}

TEST_F(MailBox, UnusableAnswersUnlockAndCreditNothing) {
    for (const server::Fault& fault : kUnusable) {
        // A fault is used up by one request. The first opening gets the bad list, and the second
        // gets a good one again, whose heart then meets the bad answer. An answered back key
        // proves each time that the pop-up is not left locked.
        server.injectFault(kListPath, fault);
        openMailBox();
        EXPECT_FALSE(isWaiting());
        EXPECT_EQ(app().mailHeartCount, 5);
        EXPECT_TRUE(closesWith(notification::kMailBoxLayerCall));

        server.injectFault(kTakePath, fault);
        openMailBox();
        confirmRow("하트 받기");
        EXPECT_FALSE(isWaiting());
        EXPECT_EQ(app().heartCount, 5);
        EXPECT_TRUE(closesWith(notification::kMailBoxLayerCall));
    }
}

TEST_F(MailBox, AFailedRequestBringsTheNetworkError) {
    failRequests(kTakePath);
    openMailBox();
    record({notification::kConnectInternetErrorWorldLayerCall});
    confirmRow("하트 받기");
    EXPECT_THAT(posted, ElementsAre("ConnectInternetErrorWorldLayerCall 1"));
    EXPECT_EQ(app().heartCount, 5);
    // Unlike after an unusable answer, the mailbox stays locked here: the network error has been
    // called and takes over.
    EXPECT_FALSE(closesWith(notification::kMailBoxLayerCall));
}

TEST_F(MailBox, ANoticeHoldsTheMailboxUntilItIsClosed) {
    openMailBox();
    // Left open on purpose, so that the end of the test can tell whether the notice disturbed the
    // list beneath it.
    tap(rowWith("민준"));
    runFor(0.3);
    record({notification::kWorldMapUISoundCall, notification::kExitMailBoxNoticeLayerCall});
    tap(rowWith("공지사항 보기"));
    tap(FramedPopup::topCloseButtonPlace());
    EXPECT_FALSE(closesWith(notification::kMailBoxLayerCall));
    runFor(0.5);
    ASSERT_TRUE(find<NoticeLayer>()) << "the close button waits for the picture";
    EXPECT_TRUE(std::ranges::any_of(findAll<Sprite>(), [](Sprite* s) { return s->contentSize() == Size{265, 413}; }));
    screenshot("social_notice");
    // The picture reaches over the close button, which must still show above it.
    const auto* viewer = find<NoticeLayer>();
    const Node* picture = viewer->child(NoticeLayer::kPictureTag);
    const Node* close = viewer->child(NoticeLayer::kCloseMenuTag)->child(NoticeLayer::kCloseButtonTag);
    ASSERT_TRUE(picture && close);
    EXPECT_TRUE(picture->boundingBox().contains(close->position() + Vec2{5, -5}));
    const auto drawn = findAll<Node>();
    // findAll returns nodes in drawing order, so a larger index means drawn later and therefore on
    // top.
    const auto drawingPlace = [&](const Node* node) { return std::ranges::find(drawn, node) - drawn.begin(); };
    EXPECT_LT(drawingPlace(picture), drawingPlace(close));
    EXPECT_THAT(posted, ElementsAre("WorldMapUISoundCall 1")) << "only the row's";

    // A second press while it fades sounds again, and the viewer still reports once.
    tap(FramedPopup::topCloseButtonPlace());
    runFor(0.3);
    tap(FramedPopup::topCloseButtonPlace());
    runFor(1);
    EXPECT_THAT(posted, ElementsAre("WorldMapUISoundCall 1", "WorldMapUISoundCall 1", "WorldMapUISoundCall 1",
                                    "ExitMailBoxNoticeLayerCall 1"));
    EXPECT_FALSE(find<NoticeLayer>());
    EXPECT_TRUE(findLabel("친구가 보내준 하트를 받을까요?")) << "the heart's row is still open";
    EXPECT_TRUE(closesWith(notification::kMailBoxLayerCall));
}

TEST_F(MailBox, TheNoticesCloseRingGoesATenthOfASecondAfterItHasFaded) {
    openMailBox();
    tap(rowWith("공지사항 보기"));
    runFor(1.5);
    // Searches anew at each call, because a pointer kept from before would dangle once the ring is
    // removed. Only a ring directly under the notice viewer counts, not the same picture
    // elsewhere.
    const auto ring = [] {
        const auto rings = findAll<Sprite>();
        const auto found = std::ranges::find_if(rings, [](const Sprite* sprite) {
            return sprite->pictureName() == "close_btn_ring2.png" && dynamic_cast<NoticeLayer*>(sprite->parent());
        });
        return found == rings.end() ? nullptr : *found;
    };
    tap(FramedPopup::topCloseButtonPlace());
    runFor(0.67);
    const Sprite* faded = ring();
    ASSERT_TRUE(faded);
    EXPECT_EQ(faded->opacity(), 0);
    EXPECT_FLOAT_EQ(faded->scaleX(), 1.5);
    runFor(0.08);
    EXPECT_TRUE(find<NoticeLayer>());
    EXPECT_FALSE(ring());
}

TEST_F(MailBox, NoDownloadReplacesAStoreAndAFailedNoticeCanBeClosed) {
    // The address ends in the name of the settings store, so a download filed under that name
    // would overwrite the player's settings. The server counts the request without the part after
    // the question mark.
    const std::string store = givePicture("/cdn/profile/portrait_1.png?/device_0.dat");
    const auto before = readFile(store);
    // The notice uses the same address, so both ways of downloading, portrait and notice, are
    // tried on the store.
    app().notices[0].content = app().friendByAccount("101")->profileImageUrl;
    const int fetched = server.requestCount("/cdn/profile/portrait_1.png");

    openMailBox();
    awaitPictures();
    EXPECT_EQ(server.requestCount("/cdn/profile/portrait_1.png"), fetched + 1);
    tap(rowWith("공지사항 보기"));
    runFor(1);
    EXPECT_EQ(readFile(store), before);
    EXPECT_FALSE(isWaiting());
    tap(FramedPopup::topCloseButtonPlace());
    runFor(1);
    EXPECT_FALSE(find<NoticeLayer>());
}

TEST_F(MailBox, ANoticePictureIsShownUpToASideThatTheMainThreadDecodesInTime) {
    // The limit applies to a side, not to the area: 960 x 960 has 921,600 pixels and is shown,
    // while 961 x 10 has only 9,610 and is refused.
    const std::pair<std::string, bool> pictures[] = {
        {support::blankPng(960, 960), true},
        {support::blankPng(961, 10), false},  // refused undecoded
        {server::noticePng(server::notices()[0]), true},
    };
    for (const auto& [bytes, shown] : pictures) {
        replyWith(pathOf(app().notices[0].content), bytes);
        openMailBox();
        tap(rowWith("공지사항 보기"));
        runFor(1.5);
        const auto* viewer = find<NoticeLayer>();
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->child(NoticeLayer::kPictureTag) != nullptr, shown) << bytes.size();
        tap(FramedPopup::topCloseButtonPlace());
        runFor(1);
        EXPECT_FALSE(find<NoticeLayer>()) << "closed either way";
    }
}

// Holds the local server's pictures to the game's own checks, so that a picture missing in another
// test is not the fault of the sample data.
TEST(LocalServer, SendsOnlyPicturesThatTheGameShows) {
    for (const server::Notice& notice : server::notices()) {
        EXPECT_TRUE(decodeImage(server::noticePng(notice), NoticeLayer::kLargestPicturePixels)) << notice.number;
    }
    for (int person = 0; person < server::kPortraits; ++person) EXPECT_TRUE(isPortrait(server::portraitPng(person)));
}

TEST_F(MailBox, AMissingPictureIsFetchedOncePerList) {
    constexpr auto kPath = "/cdn/profile/portrait_30.png";
    const std::string file = givePicture(kPath);
    server.injectFault(kPath, {server::Fault::Kind::Garbage});
    openMailBox();
    awaitPictures();
    // Time for a second attempt, which must not come: the request count stays at 1 while this list
    // is open.
    runFor(3);
    awaitPictures();
    EXPECT_TRUE(findSprite("friend_null.png"));
    EXPECT_FALSE(fileExists(file));
    EXPECT_EQ(server.requestCount(kPath), 1);

    // Built without openMailBox, whose one-second wait could let the download finish. The list has
    // to exist while its picture is still on the way, so that closing it leaves an answer without
    // a list, which must not be stored.
    open<MailBoxLayer>()->MailBoxLayerLayer();
    ASSERT_TRUE(runUntil([] { return find<TableView>(); }));
    map->removeAllChildren();
    awaitPictures();
    EXPECT_FALSE(fileExists(file)) << "its list had closed";

    // A new list may ask again, and the fault is spent, so the real picture replaces the blank
    // one.
    openMailBox();
    awaitPictures();
    runFor(1);
    EXPECT_FALSE(findSprite("friend_null.png"));
}

}  // namespace
}  // namespace veloria
