/*
 * Tests the pop-up before a stage, the one after it, and the friends' ranking between them. The
 * ready pop-up asks for the ranking when it opens and for a start when its button is pressed; the
 * result pop-up reports the end of a play, retries it or pays for a review. Replies for the
 * ranking are therefore set before opening, and those for a start or a review before the tap. What
 * the pop-ups decide is read from the posted notifications, and what the server granted from the
 * hearts, crystals and play token in app().
 */
#include <fstream>

#include "game/app/Text.h"
#include "game/stage/RankingRow.h"
#include "game/stage/ReadyLayer.h"
#include "game/stage/ResultLayer.h"
#include "support/game/PopupFixture.h"

namespace veloria {
namespace {

using namespace notification;

constexpr auto kStartPath = "/api/_startPlay_new.php";
constexpr auto kRankingPath = "/api/_select_friend_stage_ranking.php";
constexpr auto kReviewPath = "/api/_setReviewSystem.php";

class Ready : public PopupFixture {
protected:
    void begin(Login login = Login::Guest) {
        start(login);
        // Every way out is recorded, so an exact match of the posted list also proves that no
        // other way was taken.
        record({kReadyBGLayer, kReadySpStageStarBGLayer, kReadyLayer, kSpStageReadyLayer, kReadyLayerStartGameCall,
                kReadyLayerHeartCall, kSpStageHeartReadyLayer, kConnectInternetErrorWorldLayerCall});
    }

    // The pop-up comes in stages and ignores input until it has finished, so the default wait
    // lasts until the buttons work.
    void openReady(StageGoal goal = {MissionKind::Darkness, 12}, float wait = 2.5) {
        open<ReadyLayer>()->ReadyLayerLayer(3, goal);
        runFor(wait);
    }

    void press(std::string_view text) {
        tapText(text);
        runFor(2.5);
    }
};

TEST_F(Ready, SpendsAHeartAndStartsOnce) {
    begin(Login::Kakao);
    // Shorter than the usual wait, to catch the pop-up before it takes input. The 3 in the goal is
    // the number of moves named in the mission's text.
    openReady({MissionKind::GrowingStones, 7, 3, 0, 1}, 1.55);
    tap({160, 135});
    pressBack();
    runFor(2);
    EXPECT_EQ(server.requestCount(kStartPath), 0) << "too early for input";
    EXPECT_TRUE(findLabel("바위 제거하기\n(3 회 이동마다 바위 생겨남)"));
    EXPECT_THAT(server.requests(kRankingPath).back(), testing::HasSubstr("[ \"" + app().accountSeq + "\",\""));
    screenshot("ready");
    EXPECT_TRUE(findSprite("gui_box.png"));

    // The second press comes before the first is answered and must not spend another heart.
    tapText("시작하기");
    press("시작하기");
    EXPECT_THAT(posted, ElementsAre("ReadyBGLayer 1", "ReadyLayerStartGameCall 1"));
    EXPECT_EQ(server.player().hearts, 4);
    // Falling from 5 hearts to 4 starts a full refill of 1800 seconds.
    EXPECT_EQ(std::tuple(app().heartCount, app().heartTimer, app().playStage), std::tuple(4, 1800, 3));
    EXPECT_NE(app().playToken, 0);
    EXPECT_THAT(shownTexts(), IsEmpty());
}

TEST_F(Ready, PutsTheMissionsFiguresOnItsIcon) {
    begin();
    const struct {
        StageGoal goal;
        std::string_view icon;
        std::vector<std::string> animations;
    } cases[] = {
        {{MissionKind::GrowingStones, 7, 3}, "14001-1.png", {"default"}},  // the reaper, who brings them back
        {{MissionKind::Keys, 2, 0, 1}, "bubble_block.png", {"stand"}},     // the heroine's soul
        {{MissionKind::Keys, 2, 0, 0, 3}, "key.png", {"world_4"}},         // a small monster beside it
        {{MissionKind::Darkness, 9}, "103.png", {}},
    };
    for (const auto& [goal, picture, animations] : cases) {
        openReady(goal);
        const Sprite* icon = findSprite(picture);
        ASSERT_TRUE(icon) << picture;
        std::vector<std::string> shown;
        // Only the animated figures count; other children of the icon are passed over.
        for (Node* child : icon->children()) {
            if (const auto* figure = dynamic_cast<Skeleton*>(child)) shown.push_back(figure->animationName());
        }
        EXPECT_THAT(shown, testing::ElementsAreArray(animations)) << picture;
    }
}

TEST_F(Ready, KeepsARunningRefill) {
    begin();
    // Each case holds the hearts in the answer, the timer before and the timer expected. One below
    // the full five starts a new refill, even over 700; with two left a running timer is kept and
    // a stopped one starts; at five it stops.
    const int cases[][3] = {{4, 700, 1800}, {2, 700, 700}, {2, 0, 1800}, {5, 700, 0}};
    for (const auto& [hearts, timerBefore, timerAfter] : cases) {
        openReady();
        app().heartTimer = timerBefore;
        replyWith(kStartPath, fmt::format(R"({{"resultCode":0,"heartData":[{{"heartCount":{}}}]}})", hearts));
        press("시작하기");
        EXPECT_EQ(app().heartTimer, timerAfter) << hearts;
    }
}

TEST_F(Ready, WithoutHeartsAsksForTheShop) {
    begin();
    // Changed on the server after the start, so the game still shows hearts and learns of their
    // loss from the answer.
    server.editPlayer([](server::Player& player) { player.hearts = 0; });
    openReady({MissionKind::Keys, 2, 0, 1});
    press("시작하기");  // the game still believes in its hearts
    EXPECT_EQ(app().heartCount, 0);
    EXPECT_THAT(server.requests(kRankingPath).back(), testing::HasSubstr(R"("channelUserIds":[  ])"));
    EXPECT_TRUE(findLabel("You")) << "a guest's own name";
    screenshot("ready_no_hearts");
    press("아니오");
    // The game now knows that it has no heart, so this press asks about the shop without a
    // request, and the count stays at one.
    press("시작하기");
    press("네");
    EXPECT_EQ(server.requestCount(kStartPath), 1);
    EXPECT_THAT(posted, ElementsAre("ReadyBGLayer 1", "ReadyLayerHeartCall 1"));

    // In this mode the same choice leaves by other notifications.
    app().specialStageMode = true;
    openReady();
    press("시작하기");
    press("네");
    EXPECT_THAT(posted, ElementsAre("ReadyLayer 1", "SpStageHeartReadyLayer 1"));
}

TEST_F(Ready, NeverStartsOnABadAnswer) {
    begin();
    // Even a well-formed answer does not start a stage unless it says that the start was granted.
    for (const char* reply : {"<html>", "{}", R"({"resultCode":1})"}) {
        openReady();
        replyWith(kStartPath, reply);
        press("시작하기");
        EXPECT_THAT(posted, ElementsAre("ConnectInternetErrorWorldLayerCall 1")) << reply;
    }
}

TEST_F(Ready, CanBeLeftWhateverTheRankingAnswers) {
    begin();
    record({kWorldMapUISoundCall});
    app().tutorialIndex = 1;
    for (const char* reply : {"<html>", "{}", R"({"resultCode":10})", R"({"resultCode":77})"}) {
        // Set before the opening, which sends the request. Whatever comes back, the pop-up has to
        // become usable.
        replyWith(kRankingPath, reply);
        openReady();
        screenshot("ready_tutorial");
        EXPECT_TRUE(findLabel("화면에 반짝이는 시작하기 버튼을 터치하시면,\n게임 플레이를 시작할 수 있어요!"));
        EXPECT_FALSE(findSprite("gui_box.png")) << "no top bar in the tutorial";
        pressBack();
        pressBack();
        runFor(2);
        EXPECT_THAT(posted, ElementsAre("WorldMapUISoundCall 1", "ReadyBGLayer 1", "ReadyLayer 1")) << reply;
    }
}

TEST_F(Ready, StaysBusyWhenAnotherStripReports) {
    begin();
    openReady();
    tapText("시작하기");
    // The report belongs to another ranking strip while the start is still unanswered. If it
    // unlocked this pop-up, the back key would close it and a third notification would appear.
    post(kMiniRankingFinishiNoti);
    pressBack();
    runFor(3);
    EXPECT_THAT(posted, ElementsAre("ReadyBGLayer 1", "ReadyLayerStartGameCall 1"));
}

TEST_F(Ready, ASpecialStageReportsToTheAlbumAndLeavesTheMapAlone) {
    begin();
    app().specialStageMode = true;
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"close", {"ReadyLayer 1", "SpStageReadyLayer 1"}},
        {"시작하기", {"ReadySpStageStarBGLayer 1", "ReadyLayerStartGameCall 1"}},
    };
    for (const auto& [control, expected] : cases) {
        ReadyLayer* ready = open<ReadyLayer>();
        // Placed before the pop-up is built, as the album would leave it. Closing removes this
        // background, while starting the stage keeps it.
        ready->add(sprite("png/space_bg.png"), {.z = -1, .tag = ReadyLayer::kSpaceBackgroundTag});
        ready->ReadyLayerLayer(1003, {MissionKind::Darkness, 5});
        runFor(0.1);
        EXPECT_TRUE(std::ranges::any_of(findAll<Label>(), [](Label* title) {
            return title->text() == "시공간을 초월한 시련";
        })) << "built at once, not after the map's 0.6 s";
        runFor(1.4);
        EXPECT_TRUE(findLabel("시공간을 초월한 시련") && findLabel("- 스페셜 스테이지 -"));
        // "close" is no text on the screen but stands for the back key.
        control == "close" ? pressBack() : tapText(control);
        runFor(2.5);
        EXPECT_THAT(posted, testing::ElementsAreArray(expected)) << control;
        EXPECT_EQ(ready->child(ReadyLayer::kSpaceBackgroundTag) == nullptr, control == "close") << control;
    }
    EXPECT_EQ(app().playStage, 1003);
}

TEST_F(Ready, LeavesForTheStarRankingByRemovingItself) {
    begin();
    record({kReOpenStarRankingLayerCall});
    app().totalStars = 17;
    openReady();
    tapText("17");
    // Between 0.9 and 1.1 seconds after the tap the pop-up reports and removes itself, so both
    // sides of that moment are checked.
    runFor(0.9);
    EXPECT_THAT(posted, ElementsAre("ReadyBGLayer 1"));
    runFor(0.2);
    EXPECT_THAT(posted, ElementsAre("ReadyBGLayer 1", "reOpenStarRankingLayerCall 5"));
    EXPECT_EQ(find<ReadyLayer>(), nullptr);
}

TEST_F(Ready, DrawsTheBlankPortraitForAPictureThatDoesNotLoad) {
    begin(Login::Kakao);
    std::vector<FriendRecord>& friends = app().friends;
    ASSERT_GE(friends.size(), 4u);
    // Nobody stands on a stage that would list them without a score, so the rows are just the
    // three scored below.
    for (FriendRecord& person : friends) person.lastClearStage = 0;
    const auto pictureFile = [](const FriendRecord& person) {
        return files().writablePath(returnUrlFileName(person.profileImageUrl));
    };
    ASSERT_TRUE(Sprite::createFromFile(pictureFile(friends[1]))) << "the start-up fetched the pictures";
    // The three friends cover three cases: a good file, a file that exists but holds no picture,
    // and an address that names none. The last two get the blank portrait.
    std::ofstream(pictureFile(friends[2]), std::ios::trunc) << "<html>";
    friends[3].profileImageUrl = "0";

    std::string scores;
    for (int row = 1; row <= 3; ++row)
        scores += fmt::format(R"({}{{"friend_accountSeq":"{}","score":"{}"}})", row == 1 ? "" : ",",
                              friends[row].accountSeq, 100 * row);
    replyWith(kRankingPath, R"({"resultCode":0,"userData":[)" + scores + "]}");
    openReady();
    screenshot("ready_friends");

    const auto drawn = findAll<Sprite>();
    EXPECT_EQ(std::ranges::count(drawn, std::string("friend_null.png"), &Sprite::pictureName), 2);
    EXPECT_EQ(std::ranges::count_if(drawn,
                                    [](Sprite* picture) {
                                        // A picture loaded from a file has no picture name, which
                                        // tells the real portrait from the blank ones.
                                        return picture->pictureName().empty() && picture->contentSize() == Size{25, 25};
                                    }),
              1);
    EXPECT_TRUE(findLabel("6,000") && findLabel("4,000") && findLabel("2,000"));
}

TEST(StageRanking, SortsScoresThenListsThoseWhoStandThere) {
    const std::vector<FriendRecord> friends = {{.accountSeq = "1", .nickname = "me", .lastClearStage = 9},
                                               {.accountSeq = "2", .nickname = "best", .lastClearStage = 30},
                                               {.accountSeq = "3", .nickname = "waiting", .lastClearStage = 9}};
    // The 5 is no entry and is skipped, and the second score of account 1 is ignored in favour of
    // its first. Account 8 is no friend and is listed under the name 0. The friend on stage 9
    // without a score comes last with 0. Shown scores are times 20, so 1200 reads 24,000.
    const Json scores =
        Json::parse(R"([{"friend_accountSeq":"1","score":"300"}, 5, {"friend_accountSeq":"8","score":"50"},
        {"friend_accountSeq":"2","score":"1200"}, {"friend_accountSeq":"1","score":"9999"}])")
            .value();
    std::vector<std::string> lines;
    for (const RankingRow& row : stageRanking(scores, 9, friends, "1"))
        lines.push_back(row.name + " " + shownScore(row.score));
    EXPECT_THAT(lines, ElementsAre("best 24,000", "me 6,000", "0 1,000", "waiting 0"));
}

class Result : public PopupFixture {
protected:
    void SetUp() override {
        start(Login::Kakao);
        record({kResultLayerExit, kResultLayerRetry, kResultLayerStartGameCall});
    }

    void openResult(const StageResult& result) {
        open<ResultLayer>()->ResultLayerLayer(result);
        runFor(2);
    }

    static long litStars() {
        return std::ranges::count_if(findAll<Sprite>(), [](Sprite* star) {
            // A star counts only at its full size, so one that is still growing is not yet lit.
            return star->pictureName() == "star_v_l.png" && star->scaleX() == 1;
        });
    }
};

TEST_F(Result, CountsTheStarsAndReportsHowThePlayEnded) {
    openResult({.stage = 12, .stars = 2, .score = 5000, .cleared = true});
    screenshot("result_clear");
    EXPECT_EQ(litStars(), 2);
    EXPECT_TRUE(findLabel("룰루♬~ 12번째 시련 극복!") && findLabel("100,000") && findLabel("+1"));
    // 5000 points are shown as 100,000 and push the caption 37 to the left. The 4 points below are
    // shown as 80 and need only 14.
    EXPECT_EQ(findLabel("score")->x(), screenWidth() / 2 - 37) << "as far left as six digits put it";
    tapText("돌아가기");
    // The pop-up is already leaving, so back must not report a second time. The 1 in the report
    // stands for a cleared stage, the 0 further down for a failed one.
    pressBack();
    runFor(2);
    EXPECT_THAT(posted, ElementsAre("resultLayerExit 1"));

    // Opened without openResult, whose two seconds would let the pop-up finish rising.
    open<ResultLayer>()->ResultLayerLayer({.stage = 12, .stars = 1, .score = 4});
    runFor(0.3);
    pressBack();  // while it rises, before the friends' strip has reported
    runFor(2);
    EXPECT_THAT(posted, IsEmpty());
    screenshot("result_fail");
    EXPECT_EQ(litStars(), 0);
    EXPECT_FALSE(findLabel("+1"));
    EXPECT_EQ(findLabel("score")->x(), screenWidth() / 2 - 14);
    EXPECT_EQ(sounds.back(), "result_lose");
    pressBack();
    runFor(2);
    EXPECT_THAT(posted, ElementsAre("resultLayerExit 0"));
}

TEST_F(Result, ItsTopBarHandsOverAtOnceAndInPlace) {
    record({kResultLayerRetryCrystal});
    openResult({.stage = 4});
    const Vec2 place = find<ResultLayer>()->position();
    tapText(std::to_string(app().crystalCount));
    runFor(0.05);
    EXPECT_THAT(posted, ElementsAre("resultLayerRetryCrystal 1"));
    EXPECT_EQ(sounds.back(), "UIComButton_5");
    runFor(1);
    EXPECT_EQ(find<ResultLayer>()->position(), place) << "the map removes it";
}

TEST_F(Result, RetriesWithAHeartOrLeadsToTheShop) {
    // The single heart pays for the first retry. In the second round the game knows that none is
    // left and leads to the shop without a request.
    server.editPlayer([](server::Player& player) { player.hearts = 1; });
    for (const char* expected : {"ResultLayerStartGameCall 1", "resultLayerRetry 1"}) {
        openResult({.stage = 1});
        tapText("다시하기");
        runFor(1);
        EXPECT_THAT(posted, ElementsAre(expected));
    }
    EXPECT_EQ(server.requestCount(kStartPath), 1);
}

TEST_F(Result, ARetryStartsOnlyOnAClearAnswer) {
    record({kConnectInternetErrorWorldLayerCall});
    const std::pair<const char*, const char*> cases[] = {
        {"<html>", "ConnectInternetErrorWorldLayerCall 1"},
        {R"({"userData":[{"playToken":"77"}]})", "ConnectInternetErrorWorldLayerCall 1"},
        {R"({"resultCode":1})", "ConnectInternetErrorWorldLayerCall 1"},
        {R"({"resultCode":10})", "resultLayerRetry 1"},
    };
    for (const auto& [reply, expected] : cases) {
        // Set again in each round, because the last answer takes the hearts to 0 and leads to the
        // shop.
        app().heartCount = 3;
        app().playStage = 0;
        openResult({.stage = 8});
        replyWith(kStartPath, reply);
        tapText("다시하기");
        runFor(0.2);  // sooner than the slide that leads to the shop when no heart is left
        EXPECT_THAT(posted, ElementsAre(expected)) << reply;
        EXPECT_EQ(app().playStage, 0) << reply;
    }
    EXPECT_EQ(std::tuple(app().heartCount, app().heartTimer), std::tuple(0, 1800));
    EXPECT_NE(app().playToken, 77);
}

TEST_F(Result, PaysForAReviewAndSurvivesAnUnreadableAnswer) {
    const StageResult offered{.stage = 10, .stars = 3, .reviewOffer = true, .cleared = true};
    const int crystals = app().crystalCount;
    // The last two replies are readable but pay nothing: one has the result "0", the other holds
    // an object where a list is expected.
    for (const char* reply : {"<html>", R"({"resultCode":0,"review":[{"crystal":"99","result":"0"}]})",
                              R"({"resultCode":0,"review":{"crystal":"99","result":"1"}})"}) {
        openResult(offered);
        replyWith(kReviewPath, reply);
        screenshot("result_review");
        tapText("리뷰 쓰기");
        runFor(1);
        tapText("돌아가기");
        runFor(1);
        EXPECT_THAT(posted, ElementsAre("resultLayerExit 1")) << reply;
        EXPECT_EQ(app().crystalCount, crystals) << reply;
    }
    EXPECT_THAT(shell.openedUrls, IsEmpty());

    openResult(offered);
    tapText("리뷰 쓰기");
    runFor(2);
    // With the canned replies used up the local server answers itself and pays 5 on top of 30.
    EXPECT_EQ(app().crystalCount, 35);
    EXPECT_THAT(shell.openedUrls, ElementsAre(app().androidReviewUrl));
    EXPECT_TRUE(findLabel("룰루♬~ 리뷰 보상 획득!"));

    // A guest is not asked for a review even when the result offers one.
    app().guestMode = true;
    openResult({.stage = 1000,
                .reviewOffer = true,
                .cleared = true,
                .specialReward = true,
                .rewardCrystals = 5,
                .rewardHearts = 3});
    screenshot("result_reward");
    EXPECT_FALSE(findLabel("리뷰 쓰기"));
    EXPECT_TRUE(findLabel("x 3"));
}

}  // namespace
}  // namespace veloria
