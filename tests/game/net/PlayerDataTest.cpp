/*
 * Checks how the player's data changes with time and with the server's replies: hearts refill,
 * cool-downs run out, replies overwrite what they mention, and a new day brings a crystal with a
 * banner. The tests set the shared game state or the fake server's replies, call one function and
 * let requests settle before looking. The daily bonus also depends on the scene that is resumed.
 */
#include <gmock/gmock.h>

#include <climits>

#include "game/net/DailyBonus.h"
#include "game/net/HeartClock.h"
#include "game/net/UserData.h"
#include "support/game/GameFixture.h"

namespace veloria {
namespace {

using namespace testing;

constexpr auto kHeartReport = "/api/_setHeartSystem.php";
constexpr auto kUserData = "/api/_selectUserDataNew.php";
constexpr auto kBanner = "+ 1   룰루♬~ 출석 보너스 획득!";
constexpr auto kBonusSound = "block_left_right_up_down";

class PlayerDataTest : public support::GameFixture {
protected:
    // The login already fetches the user data once, which the request counts below include. The
    // layer starts empty, so its children are what the bonus adds.
    PlayerDataTest() {
        logIn();
        layer = show(Layer::create());
    }

    void resumeOnTheNextDay(ResumedScene scene) {
        // The server's clock moves on, so it is its reply that announces the new day.
        serverTime += 24 * 3600;
        reloadKakaoUserData(layer, scene);
        settle();
    }

    static bool bannerIsOpen() {
        const Label* banner = find<Label>();
        // The label exists while the banner is still unfolding, so the scale has to have reached 1
        // as well.
        return banner && banner->text() == kBanner && banner->scaleY() == 1;
    }

    Layer* layer = nullptr;
};

TEST_F(PlayerDataTest, TheHeartClockRefillsAndReportsOnce) {
    const struct {
        int hearts, timer, heartsAfter, timerAfter, reports;
        // The last second of a wait adds a heart, sends one report and sets the timer to 1800,
        // shown as 30:00. From 126 it goes to 125, which is 2 * 60 + 5. With five hearts or more
        // the timer falls to 0 and the text is "Full", and a timer already at 0 stays there.
        const char* text;
    } cases[] = {
        {2, 0, 2, 0, 0, "00:00"},   {2, 126, 2, 125, 0, "02:05"}, {0, 1, 1, 1800, 1, "30:00"},
        {4, 1, 5, 1800, 1, "Full"}, {5, 1, 5, 0, 0, "Full"},      {9, 1, 9, 0, 0, "Full"},
    };
    // The reports fail on purpose: a lost one must not be sent again, nor take the heart back.
    failRequests(kHeartReport);
    for (const auto& [hearts, timer, heartsAfter, timerAfter, reports, text] : cases) {
        // The server counts over all cases, so each looks at its own difference.
        const int before = server.requestCount(kHeartReport);
        game->heartCount = hearts;
        game->heartTimer = timer;
        tickHeartClock();
        settle();
        EXPECT_THAT(std::tuple(game->heartCount, game->heartTimer, server.requestCount(kHeartReport) - before,
                               heartTimerText()),
                    FieldsAre(heartsAfter, timerAfter, reports, text));
    }
}

TEST_F(PlayerDataTest, CoolDownsStopAtZero) {
    game->friends = {{.heartCooldown = 1, .askCooldown = 60}, {.heartCooldown = -3}};
    tickHeartClock();
    tickHeartClock();
    EXPECT_THAT(game->friends, Each(Field(&FriendRecord::heartCooldown, 0)));
    EXPECT_EQ(game->friends[0].askCooldown, 58);
}

TEST_F(PlayerDataTest, ThePushTokenIsRegisteredOnceForEachChoice) {
    registerPushTokenOnce();
    game->worldMapShown = true;
    registerPushTokenOnce();
    registerPushTokenOnce();
    // Clearing pushTokenSent arms the registration again. With push turned off, the code sent is
    // 911.
    game->pushOn = game->pushTokenSent = false;
    registerPushTokenOnce();
    EXPECT_THAT(host.calls(java::kSendDeviceToken),
                ElementsAre(ElementsAre("0", game->userId), ElementsAre("911", game->userId)));
}

TEST_F(PlayerDataTest, ReadersKeepWhatAReplyLeavesOut) {
    game->heartTimer = 100;
    readUserData(*Json::parse(R"([{"_heartSlot0":"2","_item9":"4","_tutorial":"9"},{"_heartSlot0":3,"_star":null}])"));
    readWalletTotals(*Json::parse(R"([{"item0":8,"item1":[],"item9":1}])"));
    // Items keep their 3 where the reply has nothing usable, as with the empty array for item1.
    // The 4 of item 9 comes from the user data, and the wallet's item9 does not touch it.
    EXPECT_THAT(game->itemCounts, ElementsAre(8, 3, 3, 3, 0, 0, 0, 0, 0, 4));
    // The later entry wins with 3 hearts, whether the number is text or not. A null leaves the 30
    // crystals alone, and tutorial 9 is not taken over.
    EXPECT_THAT(std::tie(game->heartCount, game->heartTimer, game->crystalCount, game->tutorialIndex),
                FieldsAre(3, 100, 30, 0));

    readWalletTotals(*Json::parse(R"([{"heart":14,"cash":20}])"));
    // 14 hearts are more than the clock refills to, so the timer is stopped.
    EXPECT_THAT(std::tie(game->heartCount, game->heartTimer, game->crystalCount), FieldsAre(14, 0, 20));
}

TEST_F(PlayerDataTest, TheLastStageStaysOnTheMap) {
    readUserData(*Json::parse(R"([{"_level":"270"},{"_level":"271"},{"_level":"0"},{"_level":"-2147483648"}])"));
    // 271 is held at 270, and the entries with 0 and the lowest int after it do not replace it.
    EXPECT_EQ(game->lastStage, 270);
}

TEST_F(PlayerDataTest, ANewDayOnTheMapGrantsOneCrystalAtOnce) {
    resumeOnTheNextDay(ResumedScene::WorldMap);
    runFor(0.2);
    screenshot("daily_bonus");
    const Node* crystal = findSprite("crystal_item_1.png");
    const Node* text = find<Label>();
    // The text is centred on the strip, so its left edge lies half its width from the middle. The
    // crystal has to stay 10 points clear of it.
    EXPECT_LT(crystal->x() - crystal->parent()->width() / 2, -text->width() / 2 - 10) << "it touches the text";
    // The rays turn round the crystal at their own size, not shrunk with it.
    const Node* rays = findSprite("ring_rotate_white.png");
    EXPECT_LT(distance(rays->toWorld(rays->contentCenter()), crystal->toWorld(crystal->contentCenter())), 0.01);
    // The rays are drawn at a quarter of their width.
    EXPECT_FLOAT_EQ(distance(rays->toWorld({}), rays->toWorld({rays->width(), 0})), rays->width() / 4);
    const auto drawn = findAll<Node>();
    const auto drawingPlace = [&](const Node* node) { return std::ranges::find(drawn, node) - drawn.begin(); };
    EXPECT_LT(drawingPlace(crystal->parent()), drawingPlace(rays)) << "the strip hides them";
    EXPECT_LT(drawingPlace(rays), drawingPlace(crystal)) << "they cover the crystal";
    EXPECT_TRUE(bannerIsOpen());
    EXPECT_FALSE(game->isNewDay);
    EXPECT_EQ(game->crystalCount, 31);
    EXPECT_EQ(host.calls(java::kLocalUser).size(), 1u);

    // The same day again: the first banner runs out, and neither a second one nor another crystal
    // follows.
    reloadKakaoUserData(layer, ResumedScene::WorldMap);
    runFor(3);
    EXPECT_THAT(layer->children(), IsEmpty());
    EXPECT_EQ(game->crystalCount, 31);
    EXPECT_THAT(sounds, Contains(kBonusSound).Times(1));
}

TEST_F(PlayerDataTest, TheDayCrystalOnTopOfTheMostCrystalsAddsNothing) {
    replyWith(kUserData, R"({"resultCode":0,"isNewDay":1,"userData":[{"_star":"2147483647"}]})");
    reloadKakaoUserData(layer, ResumedScene::WorldMap);
    settle();
    runFor(0.2);
    EXPECT_TRUE(bannerIsOpen());
    // One more would overflow the int, so the count stays at its top while the banner is shown all
    // the same.
    EXPECT_EQ(game->crystalCount, INT_MAX);
}

TEST_F(PlayerDataTest, InPlayTheBannerComesLateAndSoundsTwice) {
    resumeOnTheNextDay(ResumedScene::Play);
    // The banner opens between 1.6 and 2 seconds after the reply, against 0.2 on the map.
    runFor(1.6);
    EXPECT_FALSE(bannerIsOpen());
    runFor(0.4);
    EXPECT_TRUE(bannerIsOpen());
    EXPECT_THAT(sounds, Contains(kBonusSound).Times(2));
}

TEST_F(PlayerDataTest, AFailedRefreshIsSilentAndNotRepeated) {
    failRequests(kUserData);
    resumeOnTheNextDay(ResumedScene::Play);
    // One request at the login and one here, so the failed one is not tried again.
    EXPECT_EQ(server.requestCount(kUserData), 2);  // with the one of the start-up
    EXPECT_THAT(layer->children(), IsEmpty());
    EXPECT_EQ(game->crystalCount, 30);
}

}  // namespace
}  // namespace veloria
