/*
 * Launches the title against a local server and follows it from its opening pictures over the
 * configuration request and the preloading to the start button and the world scene. Waits are
 * measured in game time, often up to the moment a request reaches the server. The other tests
 * replace the configuration or the session reply and check the pop-up that ends the start. Request
 * counts run on over quit() and launch(), so a test with several launches expects totals.
 */
#include "game/title/StartScene.h"

#include <gmock/gmock.h>

#include "support/game/GameFixture.h"

namespace veloria {
namespace {

using namespace testing;

// The title asks for this before anything else, so its arrival marks the end of the opening
// pictures, and a start that stops at the configuration leaves it as the only request.
constexpr auto kConfig = "/cdn/config/android/1_000_012_config.json";

class StartSceneTest : public support::GameFixture {
protected:
    /// Game time from now until `done` holds.
    float secondsUntil(const std::function<bool()>& done) {
        // A wait that runs out is reported as a failure here, and the time spent is returned all
        // the same.
        const float start = now();
        EXPECT_TRUE(runUntil(done));
        return now() - start;
    }

    float secondsUntilRequest(const std::string& path) {
        // The count is taken at the call, so only a new request ends the wait; those of an earlier
        // launch do not.
        return secondsUntil([&, before = server.requestCount(path)] { return server.requestCount(path) > before; });
    }
};

TEST_F(StartSceneTest, OnlyTheFirstLaunchHasTheLongTitle) {
    launch();
    EXPECT_TRUE(findSprite("png/kakao.png"));
    screenshot("title_kakao");
    EXPECT_NEAR(secondsUntilRequest(kConfig), 9.5, 0.1);
    EXPECT_FALSE(findSprite("png/kakao.png"));
    EXPECT_TRUE(findSprite("png/title_veloria.png"));

    // What remembers the first launch has to outlast quit(). The second title is then 8 seconds
    // shorter, 1.5 instead of 9.5.
    quit();
    launch();
    EXPECT_NEAR(secondsUntilRequest(kConfig), 1.5, 0.1);
    EXPECT_TRUE(findSprite("png/title_veloria.png"));
}

TEST_F(StartSceneTest, PreloadsAndThenOffersTheStartButton) {
    launch();
    // The mail box is the last request of the start, so from here on the percentage measures the
    // preloading alone and must still be below 10.
    secondsUntilRequest("/api/_select_mail_box_heart.php");
    EXPECT_THAT(shownTexts(), ElementsAre(MatchesRegex("Loading\\.\\. 0[0-9]％")));
    EXPECT_TRUE(findSprite("png/loading_indicator.png"));
    screenshot("title_loading");

    // The button arrives while the label still reads 100％; the invitation to touch it has replaced
    // that text by two seconds later.
    EXPECT_NEAR(secondsUntil([] { return find<MenuItem>(); }), 2.7, 0.05);
    EXPECT_THAT(shownTexts(), ElementsAre("Loading.. 100％"));
    runFor(2);
    EXPECT_THAT(shownTexts(), ElementsAre("로딩을 완료하였습니다. 시작 버튼을 터치해 주세요."));
    EXPECT_FALSE(findSprite("png/loading_indicator.png"));
    EXPECT_TRUE(findSprite("png/title_moon.png"));
    EXPECT_FALSE(findSprite("png/title_moon_gray.png"));
    EXPECT_TRUE(pictures().hasFrame("10001.png"));
    screenshot("title_ready");

    // Every effect of the list, change_block0 twice over.
    EXPECT_EQ(preloadedSounds.size(), 66);
    EXPECT_EQ(std::ranges::count(preloadedSounds, "change_block0"), 2);
    EXPECT_THAT(preloadedSounds, AllOf(Contains("UIComButton_15"), Contains("match_chain_08")));
}

TEST_F(StartSceneTest, TheStartButtonFadesTheMusicAndHandsOverOnce) {
    int maps = 0;
    // Stands in for the world map: it counts how often the title asks for one and hands back an
    // empty scene.
    game->scenes.world = [&] { return ++maps, Scene::create(); };
    logIn();
    runFor(1);
    EXPECT_THAT(loopingSounds(), ElementsAre("intro"));

    tapPicture("title_start_btn.png");
    runFor(0.9);
    // A second tap during the fade must start nothing: the map is asked for once and the button
    // sounds once.
    tapPicture("title_start_btn.png");
    EXPECT_NEAR(audio().musicVolume(), 0.3, 0.02);
    // With the 0.9 seconds already run this makes about two seconds from the first tap, as long as
    // with the music off.
    EXPECT_NEAR(secondsUntil([&] { return maps > 0; }), 1.07, 0.05);
    EXPECT_THAT(loopingSounds(), IsEmpty());
    // The map count is read after the scene change has ended, so that a late second hand-over
    // would show.
    EXPECT_NEAR(secondsUntil([] { return !director().isChangingScene(); }), 2, 0.05);
    EXPECT_EQ(maps, 1);
    EXPECT_THAT(sounds, Contains("UIComButton_15").Times(1));
}

TEST_F(StartSceneTest, WithTheMusicOffTheStartButtonSilencesItAndHandsOverAllTheSame) {
    int maps = 0;
    game->scenes.world = [&] { return ++maps, Scene::create(); };
    logIn();
    // Switched off only after the log-in, so the tap itself has to bring the volume to 0 at once,
    // without shortening the two seconds before the hand-over.
    game->musicOn = false;
    tapPicture("title_start_btn.png");
    EXPECT_EQ(audio().musicVolume(), 0);
    EXPECT_NEAR(secondsUntil([&] { return maps > 0; }), 2, 0.05);
}

TEST_F(StartSceneTest, TheConfigurationCanCloseTheGame) {
    replyWith(kConfig, R"({"use":1,"text":"점검 중입니다"})");
    launch();
    // Longer than the 9.5 seconds of the first title, so a start that went on after the notice
    // would have sent more than the one request.
    runFor(15);
    screenshot("title_closed");
    EXPECT_THAT(shownTexts(), ElementsAre("점검 중입니다", "확인"));
    EXPECT_THAT(server.requestedPaths(), ElementsAre(kConfig));
    tapText("확인");
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(StartSceneTest, TheConfigurationNamesTheApiHostAndOnlyTrueEnablesGifts) {
    // Has the same key and vector as the game's installation, so that it can take over the
    // requests that follow the configuration.
    server::LocalServer other({.installationKey = game->installation.key,
                               .installationIv = game->installation.iv,
                               .patience = support::kServerPatience,
                               .longestRequest = support::kServerPatience,
                               .keepRequests = true});
    // Only the first line is read as JSON, so the text after the line break does no harm. The
    // number 1 is not true, so gifts stay off, and the number 7 is no string, so the review
    // address stays empty.
    replyWith(kConfig, R"({"gift_flg":1,"android_review_url":7,"domain":")" + other.host() + "\"}\nsecond line");
    logIn();
    EXPECT_THAT(server.requestedPaths(), ElementsAre(kConfig));
    EXPECT_EQ(other.requestCount("/ssl/api/_guest.php"), 1);
    EXPECT_FALSE(game->giftEnabled);
    EXPECT_EQ(game->androidReviewUrl, "");
}

TEST_F(StartSceneTest, TheConfigurationIsFetchedAtMostFourTimes) {
    // Three failures and a success make four requests, so the log-in still goes through. With
    // every request failing, the second launch adds four more and gives up, which makes 8.
    failRequests(kConfig, 3);
    logIn();
    quit();

    failRequests(kConfig);
    launch();
    runFor(5);
    screenshot("title_network_error");
    EXPECT_EQ(server.requestCount(kConfig), 8);
    EXPECT_EQ(fatalPopupTitle(), "네트워크 오류");

    pressBack();
    // Over the pop-up the back key asks the host for its exit dialog and ends nothing itself. "취소"
    // must leave the game running and "확인" must still work after it.
    EXPECT_THAT(host.calls(java::kExitDialog), ElementsAre(ElementsAre("0")));
    tapText("취소");
    EXPECT_FALSE(director().hasEnded());
    tapText("확인");
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(StartSceneTest, AConfigurationThatIsNotOneLineOfJsonIsANetworkError) {
    // Valid JSON on a single line, but 1035 characters long, so its length alone has to make it
    // fail.
    const std::string tooLong = R"({"text":")" + std::string(1024, 'x') + R"("})";
    for (const std::string& body : {std::string("<html>Bad gateway</html>"), std::string("{\n}"), tooLong}) {
        replyWith(kConfig, body);
        launch();
        runFor(12);
        EXPECT_EQ(fatalPopupTitle(), "네트워크 오류") << body;
        quit();
    }
    // One request for each of the three launches: a reply that arrives but cannot be read is not
    // asked for again, unlike a failed transfer.
    EXPECT_THAT(server.requestedPaths(), ElementsAre(kConfig, kConfig, kConfig));
}

TEST_F(StartSceneTest, AnOversizedConfigurationIsRefusedAndNothingOfItIsKept) {
    // The line that is read is sound; what follows it is more than any configuration holds.
    replyWith(kConfig, R"({"use":0})" + std::string("\n") + std::string(1 << 20, ' '), 4);
    launch();
    runFor(12);
    EXPECT_EQ(fatalPopupTitle(), "네트워크 오류");
    EXPECT_THAT(server.requestedPaths(), ElementsAre(kConfig, kConfig, kConfig, kConfig));
    for (const char* name : {"1_000_012_config.json", ".download"})
        EXPECT_FALSE(fileExists(files().writablePath(name))) << name;
}

TEST_F(StartSceneTest, AFatalPopUpFadesInAndTakesItsButtonAtOnce) {
    replyWith("/ssl/api/_sectionStartNew.php", R"({"resultCode":1})");
    launch();
    Node* popup = nullptr;
    ASSERT_TRUE(
        runUntil([&] { return popup = director().runningScene()->child(kTitleLayerTag)->child(kFatalPopupTag); }));
    EXPECT_EQ(popup->zOrder(), kFatalPopupTag);
    const auto opacities = [popup] {
        std::vector<int> seen{popup->opacity()};
        for (const int tag : {10, 11}) seen.push_back(popup->child(tag)->opacity());
        seen.push_back(popup->child(12)->child(1)->opacity());
        return seen;
    };
    // The pop-up fades in over the first half second and its parts over the next. At 0.25 seconds
    // it is about half visible, near 127, with the parts at 0; at 0.75 it stands at 255 and the
    // parts are half visible.
    runFor(0.25);
    EXPECT_THAT(opacities(), ElementsAre(AllOf(Gt(100), Lt(155)), 0, 0, 0));
    runFor(0.5);
    EXPECT_THAT(opacities(),
                ElementsAre(255, AllOf(Gt(100), Lt(155)), AllOf(Gt(100), Lt(155)), AllOf(Gt(100), Lt(155))));
    EXPECT_EQ(fatalPopupTitle(), "네트워크 오류");
    // Tapped while the button is still half transparent, to show that it does not wait for its
    // fade.
    tapText("확인");
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(StartSceneTest, TheUpdatePopUpOpensTheAndroidAddress) {
    // Both addresses are given, so that opening the wrong one would be noticed.
    replyWith(kConfig, R"({"ios_update_url":"https://ios.test/","android_update_url":"https://android.test/"})");
    replyWith("/ssl/api/_sectionStartNew.php", R"({"resultCode":10})");
    launch();
    ASSERT_TRUE(runUntil([] { return findLabel("클라이언트 업데이트"); }));
    tapText("확인");
    EXPECT_THAT(shell.openedUrls, ElementsAre("https://android.test/"));
    EXPECT_TRUE(director().hasEnded());
}

}  // namespace
}  // namespace veloria
