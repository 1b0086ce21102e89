/*
 * Checks what surrounds the board in a play scene: the item lesson, stars and score, the pause
 * with its question and sound switches, giving up, and hearts and daily pay that arrive during
 * play. Most tests start from the one-block plan "1d", whose mission stays open while spare moves
 * are made. Several tap twice without letting time pass, to see that a press during a slide is
 * ignored.
 */
#include "engine/ui/ProgressBar.h"
#include "game/app/Stores.h"
#include "game/play/PauseLayer.h"
#include "game/play/PlayFixture.h"
#include "server/stages/Stages.h"

namespace veloria {
namespace {

using SceneTest = PlayTest;

TEST_F(SceneTest, TheItemLessonBeginsWithItsMessageAndHasFreeHammers) {
    app().tutorialIndex = kTutorialItems;
    app().itemCounts = {};
    open(server::stageBase64(2), 2);
    runFor(3);
    // The lesson's message is still up, so the back key must not open the pause behind it.
    pressBack();
    EXPECT_FALSE(play->pauseFlg);
    tapPicture("close_btn_type2.png");
    runFor(2);
    EXPECT_FALSE(play->child(popup::kStartMessage.tag));
    EXPECT_TRUE(findLabel("무제한 사용할 수 있어요"));
    EXPECT_EQ(labelText(PlayTag::kFirstItemCount), "∞");
    screenshot("play-item-lesson");
    tapItem(kLightningHammer);
    EXPECT_TRUE(play->itemModeFlg);
}

TEST_F(SceneTest, SpawnWeightsOfOneColourStillLetTheBoardComeToRestAndThePauseOpen) {
    const std::string drawn = "? ? ? ? ? ? ? ? ?\n";
    open(BoardPlan{.grid = drawn + drawn + drawn + drawn + "0 1 2 3 0 1 2 3 0", .weights = {}}.document());
    runFor(4);
    awaitRest();
    pressBack();
    runFor(0.6);
    EXPECT_TRUE(find<PauseLayer>());
}

TEST_F(SceneTest, EachPointEarnsOneStarAtMost) {
    // A spare move clears three blocks for 3 points, shown as 60. The very first point passes both
    // 0 and 1 but may bring only one star, and the next point brings the second. The third bar
    // then stands at 3 of 12, or 25 percent.
    start({.grid = "1d", .more = R"("StarQuest":[{"0":0,"1":1,"2":12}])"});
    passTurn();
    EXPECT_EQ(play->starCount, 2);
    EXPECT_EQ(labelText(PlayTag::kScoreLabel), "60");
    EXPECT_EQ(play->child<Sprite>(PlayTag::kFirstStar + 1)->pictureName(), "star_y.png");
    EXPECT_EQ(play->child<Sprite>(PlayTag::kFirstStar + 2)->pictureName(), "star_o.png");
    EXPECT_FLOAT_EQ(play->child<ProgressBar>(PlayTag::kFirstStarBar + 1)->percent(), 100);
    EXPECT_FLOAT_EQ(play->child<ProgressBar>(PlayTag::kFirstStarBar + 2)->percent(), 25);
}

TEST_F(SceneTest, ThePauseOpensOnceHoldsTheBoardAndClosesByTheBackKey) {
    start({.grid = "1d"});
    tapPicture("setup_btn.png");
    // The button has already asked for the pause, so this second request must not open another
    // layer.
    post(notification::kPausePlayLayerCall);
    runFor(0.6);
    EXPECT_EQ(findAll<PauseLayer>().size(), 1u);
    screenshot("play-pause");
    // This would be a legal move in the top spare row, so an unchanged move count shows that the
    // pause holds the board.
    swap({4, 8}, {4, 7});
    EXPECT_EQ(play->movesLeft, BoardPlan().moves);

    pressBack();
    // The first press starts to close the pause; the second must not open it again.
    pressBack();
    runFor(0.4);
    EXPECT_FALSE(play->pauseFlg || find<PauseLayer>());
    passTurn();
}

TEST_F(SceneTest, WhileTheQuestionSlidesOnlyTheCloseButtonsPlayOn) {
    start({.grid = "1d"});
    pressBack();
    runFor(0.6);
    tapText("그만하기");
    // Comes while the question is still sliding in, so it must not resume play. Below, the close
    // button follows "아니오" just as quickly, but that one has to work.
    tapText("계속하기");
    runFor(0.5);
    EXPECT_TRUE(play->pauseFlg);
    tapText("아니오");
    tapPicture("up_close.png");
    runFor(0.5);
    EXPECT_FALSE(play->pauseFlg || find<PauseLayer>());
}

TEST_F(SceneTest, ThePauseSwitchesAndStoresTheSoundSettings) {
    start({.grid = "1d"});
    pressBack();
    runFor(0.5);
    tapPicture("music_on.png");  // while the music still fades in
    tapPicture("sound_on.png");
    EXPECT_EQ(audio().musicVolume() + audio().effectsVolume(), 0);
    tapPicture("music_off.png");
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.6);
    // Music was switched off and on again and the effects only off, hence 1 and 0.
    EXPECT_THAT(runStatement(Store::Device, "SELECT _BGM, _EFFECT FROM _SYSTEM"),
                testing::ElementsAre(StoreRow{"1", "0"}));
}

TEST_F(SceneTest, GivingUpAsksFirstAndKeepsWhatWasEarned) {
    start({.grid = "1d", .more = R"("StarQuest":[{"0":2,"1":50,"2":60}])"});
    passTurn();
    pressBack();
    // Asks, declines and asks again, so the question must come up a second time after a "no".
    for (const char* choice : {"그만하기", "아니오", "그만하기"}) {
        runFor(0.6);
        tapText(choice);
    }
    runFor(0.4);
    screenshot("play-pause-question");
    tapText("네");
    // Once giving up is confirmed, the button to play on must not bring the stage back.
    tapText("계속하기");
    const PlayResultRecord record = awaitResult();
    // The spare move earned 3 points, which passes 2 but not 50, so one star is kept although the
    // stage is not cleared.
    EXPECT_EQ(std::tuple(record.clearType, record.resultStar, record.resultScore), std::tuple(0, 1, 3));
}

TEST_F(SceneTest, HeartsComeBackAndANewDayPaysDuringPlay) {
    start({.grid = "1d"});
    app().heartCount = 2;
    app().heartTimer = 2;
    runFor(2);
    EXPECT_EQ(app().heartCount, 3);

    // The server's clock jumps a whole day before the game goes to the background and returns; the
    // new day's pay is there once that has settled.
    serverTime += 24 * 3600;
    app().applicationDidEnterBackground();
    app().applicationWillEnterForeground();
    settle();
    EXPECT_TRUE(play->pauseFlg);
    EXPECT_EQ(app().crystalCount, 31);
    EXPECT_EQ(timesPlayed("block_left_right_up_down"), 1);
    runFor(1.8);
    EXPECT_EQ(timesPlayed("block_left_right_up_down"), 2) << "once more as the strip opens";
}

TEST_F(SceneTest, AnUnreadableStageCanBeLeft) {
    // The text is no stage document, yet the back key must still open the pause, which is the way
    // out.
    open("no stage");
    runFor(3);
    pressBack();
    EXPECT_TRUE(play->pauseFlg);
}

}  // namespace
}  // namespace veloria
