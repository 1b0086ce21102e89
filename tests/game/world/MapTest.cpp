// The map at rest: its bars, its pop-ups, its strip and its figures.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/effect/WaveNode.h"
#include "engine/scene/Input.h"
#include "engine/ui/TableView.h"
#include "game/app/SoundSwitches.h"
#include "game/app/Text.h"
#include "game/stage/TopBar.h"
#include "game/world/FriendMarker.h"
#include "support/engine/BlankPictures.h"
#include "support/game/WorldFixture.h"

namespace veloria {
namespace {

using namespace notification;

// The helpers look their nodes up at each call, because a test may leave the map and enter
// another, and a pointer kept from the old scene would dangle.
class WorldMap : public WorldFixture {
protected:
    // 0 when the bar is shown and -40 when it is put away.
    static float barY() { return world()->child(map_tag::kBottomBar)->y(); }
    static Skeleton* avatar() { return map()->child<Skeleton>(map_tag::kAvatar); }

    void openStrip() {
        tapPicture("location_btn.png");
        runFor(1);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(isOpen(popup::kWorldStrip));
    }
};

TEST_F(WorldMap, EveryButtonOpensItsPopupOverALockedMap) {
    enterWithCleared(7, Login::Kakao);
    const std::pair<const char*, PopupTag> buttons[] = {
        {"gui_heart.png", popup::kHeartShop},      {"gui_crystal.png", popup::kCrystalShop},
        {"star_v_l.png", popup::kStarRanking},     {"ss_icon.png", popup::kAlbum},
        {"mail_btn.png", popup::kMailBox},         {"friend_btn.png", popup::kInvite},
        {"heart_send_btn.png", popup::kGiftHeart}, {"bottom_setup_btn.png", popup::kSetup},
        {"location_btn.png", popup::kWorldStrip}};
    // Each button goes through the same cycle: the pop-up locks the map and sends the bar away,
    // and closing it undoes both, which is what lets the next button be tapped.
    for (const auto& [picture, opened] : buttons) {
        SCOPED_TRACE(picture);
        tapPicture(picture);
        runFor(2);
        EXPECT_FALSE(world()->takesInput());
        EXPECT_EQ(barY(), -40);
        dismiss(opened);
        runFor(1);
        EXPECT_TRUE(world()->takesInput());
        EXPECT_EQ(barY(), 0);
    }
    // Closing the nine pop-ups must not have asked for the exit dialog. Only a back press with
    // nothing open does.
    EXPECT_EQ(host.calls(java::kExitDialog).size(), 0u);
    pressBack();
    EXPECT_EQ(host.calls(java::kExitDialog).size(), 1u);
}

TEST_F(WorldMap, TheCommunityButtonOpensTheInstallationsPageAndOnlyWhenTheMapTakesInput) {
    enterWithCleared(7);
    tapPicture("community_btn.png");
    // The count is asserted first because the next line reads the first call.
    ASSERT_EQ(host.calls(java::kOpenCommunity).size(), 1u);
    EXPECT_EQ(host.calls(java::kOpenCommunity)[0], std::vector<std::string>{app().installation.communityUrl});
    EXPECT_TRUE(world()->takesInput());

    // A pop-up's close button takes its place, so it leaves with the bottom bar and comes back with it.
    tapPicture("gui_heart.png");
    runFor(2);
    EXPECT_EQ(findSprite("community_btn.png"), nullptr);
    dismiss(popup::kHeartShop);
    runFor(1);
    EXPECT_NE(findSprite("community_btn.png"), nullptr);
}

TEST_F(WorldMap, TheTopBarKeepsItsBoxesAndNumbersUnderTheirTags) {
    enterWithCleared(7);
    game->heartCount = 3;
    // The second that runs below takes the timer from 125 to 124, which is shown as 02:04.
    game->heartTimer = 125;
    game->crystalCount = 42;
    runFor(1);
    const auto* bar = world()->child<TopBar>(map_tag::kTopBar);
    const Node* hearts = bar->child(TopBar::kHeartsTag);
    const Node* crystals = bar->child(TopBar::kCrystalsTag);
    const Node* stars = bar->child(TopBar::kStarsTag);
    const auto* album = bar->child<MenuItem>(map_tag::kAlbumButton);
    ASSERT_TRUE(hearts && crystals && stars && album);
    // The tag and the bar's accessor must lead to the same box. kValueTag is used again in each of
    // the boxes, so a number can be found only through its own box.
    EXPECT_EQ(hearts, bar->heartsLabel()->parent());
    EXPECT_EQ(crystals, bar->crystalsLabel()->parent());
    EXPECT_EQ(static_cast<Sprite*>(album->normalImage())->pictureName(), "ss_icon.png");
    const auto* count = hearts->child<Label>(TopBar::kHeartCountTag);
    const auto* timer = hearts->child<Label>(TopBar::kValueTag);
    const auto* crystalCount = crystals->child<Label>(TopBar::kValueTag);
    const auto* starCount = stars->child<Label>(TopBar::kValueTag);
    ASSERT_TRUE(count && timer && crystalCount && starCount);
    EXPECT_EQ(std::tuple(count->text(), timer->text(), crystalCount->text(), starCount->text()),
              std::tuple("3", "02:04", "42", std::to_string(game->totalStars)));
}

TEST_F(WorldMap, StaysLockedWhileOnePopupHandsOverToAnother) {
    enterWithCleared(7);
    // The arrow puts the bar away before any pop-up opens, so that at the end it must stay away.
    tapPicture("up_gux.png");
    tapPicture("gui_heart.png");
    post(kChargeHeartLayerCall, kExitSwitched);
    // This value opens nothing, which holds the test in the gap between the two pop-ups. Neither
    // is open, yet the map has to stay locked until the second has come and gone.
    post(kReOpenCrystalLayerCall, 3);
    EXPECT_FALSE(isOpen(popup::kHeartShop) || isOpen(popup::kCrystalShop) || world()->takesInput());
    post(kReOpenCrystalLayerCall, kReopenFromLeft);
    dismiss(popup::kCrystalShop);
    runFor(1);
    EXPECT_TRUE(world()->takesInput());
    EXPECT_EQ(barY(), -40) << "the player had put it away";
}

TEST_F(WorldMap, APopupOverTheReadyPopupOrTheAlbumLeavesTheMapToIt) {
    enterWithCleared(7);
    // With seven stages cleared, stage 8 is the next to play, and arriving at its start opens the
    // ready pop-up.
    const PathPlace stand = layout().stageStart(8);
    walkTo(stand);
    settle();
    ASSERT_TRUE(isOpen(popup::kReady));
    post(kReOpenStarRankingLayerCall, kReopenDropping);
    // Closing the upper pop-up must not free the map or fetch the bar, since the ready pop-up
    // beneath still holds it.
    dismiss(popup::kStarRanking);
    EXPECT_TRUE(isOpen(popup::kReady));
    EXPECT_FALSE(world()->takesInput());
    EXPECT_EQ(barY(), -40);
    // A tap on the road behind the ready pop-up must not move her.
    tapMap(layout()[{3}].position);
    runFor(2);
    EXPECT_EQ(world()->avatarPlace(), stand);
    dismiss(popup::kReady);
    EXPECT_TRUE(world()->takesInput());

    tapPicture("ss_icon.png");
    ASSERT_TRUE(isOpen(popup::kAlbum));
    post(kReOpenHeartLayerCall, kReopenDropping);
    ASSERT_TRUE(isOpen(popup::kHeartShop));
    // The same rule for the album: the shop over it reports that it closed, and the map stays
    // locked until the album closes too.
    post(kChargeHeartLayerCall, kExitClosed);
    EXPECT_TRUE(isOpen(popup::kAlbum));
    EXPECT_FALSE(world()->takesInput());
    dismiss(popup::kAlbum);
    runFor(1);
    EXPECT_TRUE(world()->takesInput());
    EXPECT_EQ(barY(), 0);
}

TEST_F(WorldMap, AShopInPlaceOfTheReadyPopupBringsTheBarsBackWhenItCloses) {
    for (const auto& [asked, shop] :
         {std::pair{kReadyLayerHeartCall, popup::kHeartShop}, {kReadyLayerCrystalCall, popup::kCrystalShop}}) {
        SCOPED_TRACE(asked);
        enterWithCleared(7);
        // The bar is put away first, so the 0 at the end is not just how the player left it. This
        // differs from a hand-over between two shops, which keeps the bar at -40.
        tapPicture("up_gux.png");
        walkToStage(8);
        settle();
        ASSERT_TRUE(isOpen(popup::kReady));
        post(asked);
        // The shop replaces the ready pop-up instead of lying over it, so nothing is left beneath
        // it and closing it frees the map.
        EXPECT_FALSE(isOpen(popup::kReady));
        ASSERT_TRUE(isOpen(shop));
        EXPECT_FALSE(world()->takesInput());
        dismiss(shop);
        runFor(1);
        EXPECT_TRUE(world()->takesInput());
        EXPECT_EQ(barY(), 0);
        quit();
    }
}

TEST_F(WorldMap, QuickTogglesLeaveTheBarInItsPlace) {
    enterWithCleared(7);
    // An even number of taps has to end where it began. They follow each other without a wait for
    // the bar to come to rest, so a move that started from a halfway position would leave it off
    // its place.
    for (int round = 0; round < 4; ++round) tapPicture("up_gux.png");
    runFor(1);
    EXPECT_EQ(barY(), 0);
    EXPECT_EQ(map()->child(1)->opacity(), kOpaque) << "the first stage's star";
}

TEST_F(WorldMap, ASwipeOnwardsPutsTheBarAwayAndOneBackFetchesIt) {
    // Which way leads onwards depends on the map: with 7 stages cleared it is a drag towards lower
    // y, with 55 towards higher y.
    for (const auto& [cleared, onwards] : {std::pair{7, -60}, {55, 60}}) {
        enterWithCleared(cleared);
        // A swipe that asks for what is already so changes nothing: back with the bar shown leaves
        // it at 0, and a second one onwards leaves it at -40.
        for (const auto& [swipe, expectedY] : {std::pair{-onwards, 0}, {onwards, -40}, {onwards, -40}, {-onwards, 0}}) {
            drag(screenCenter(), screenCenter() + Vec2{0, swipe});
            runFor(0.5);
            EXPECT_EQ(barY(), expectedY) << cleared;
        }
        quit();
    }
}

TEST_F(WorldMap, TheStripLeadsToOpenWorldsOnly) {
    enterWithCleared(49);
    openStrip();
    // World 3 isn't open yet, so its picture is the disabled one, and tapping it must leave the
    // strip open.
    tapPicture("world_mini_map_3_disable.png");
    runFor(1);
    ASSERT_TRUE(isOpen(popup::kWorldStrip));
    screenshot("world_strip");

    // Back to the start of the strip, where the cell of world 1 is.
    find<TableView>()->setContentOffset({0, 0});
    tapPicture("world_mini_map_1.png");
    tap(screenCenter());  // too late to close the strip and free the map
    runFor(1);
    EXPECT_FALSE(world()->takesInput());
    awaitArrival();
    EXPECT_EQ(server.player().world, 1);
    EXPECT_EQ(world()->avatarPlace(), (PathPlace{86, 3}));
    // The picture sheet of the world she left must be gone once the other map has arrived.
    EXPECT_FALSE(pictures().hasFrame("map2_door.png"));
}

TEST_F(WorldMap, ChoosingTheWorldOnScreenClosesTheStrip) {
    enterWithCleared(3);
    openStrip();
    // World 1 is already on screen, so there is nowhere to travel: the strip closes and the map is
    // free again.
    find<TableView>()->setContentOffset({0, 0});
    tapPicture("world_mini_map_1.png");
    runFor(1);
    EXPECT_FALSE(isOpen(popup::kWorldStrip));
    EXPECT_TRUE(world()->takesInput());
}

TEST_F(WorldMap, AReusedCellOfTheStripLosesAllItsFriends) {
    enterWithCleared(3);
    // Set before the strip opens. Two friends share one world's cell, so a clean-up that removes
    // just one of them would show.
    game->friends.assign(2, {.userId = "faceless", .lastClearStage = 4});
    openStrip();
    // The portrait has to be seen first, or its absence below would prove nothing.
    ASSERT_TRUE(findSprite("friend_v_null.png"));
    for (int cell = 0; cell < 40; ++cell) {
        // Each step moves on by one cell of 44.2 units. It starts six cells in, at -265.2, where
        // the friends' cell is out of view and may be used again for another world.
        find<TableView>()->setContentOffset({-44.2 * (cell + 6), 0});
        ASSERT_FALSE(findSprite("friend_v_null.png")) << cell;
    }
}

TEST_F(WorldMap, AFriendsPortraitKeepsNoMorePixelsThanItIsEverDrawnWith) {
    for (const server::Person& person : server.samplePeople().appFriends)
        replyWith(pathOf(person.pictureUrl), support::blankPng(600, 600));
    // The replies are set up before this login, so the portraits arrive as pictures of 600 by 600.
    enterWithCleared(20, Login::Kakao);
    std::vector<const Sprite*> portraits;
    for (const FriendMarker* marker : findAll<FriendMarker>()) {
        for (const Node* part : marker->children()) {
            const auto* picture = dynamic_cast<const Sprite*>(part);
            // A portrait has no picture name, which tells it from the marker's other sprites.
            if (picture && picture->pictureName().empty()) portraits.push_back(picture);
        }
    }
    // Without this the loop below could pass by checking nothing.
    ASSERT_FALSE(portraits.empty());
    for (const Sprite* portrait : portraits) {
        EXPECT_EQ(portrait->contentSize(), Size(16, 16));
        // 25 times 2.25 is 56.25, rounded up to 57. The texture is sized for the largest drawing,
        // though the sprite itself measures 16 units.
        EXPECT_EQ(portrait->picture().texture->pixelSize(), Size(57, 57)) << "25 units at 2.25 pixels each";
    }
}

TEST_F(WorldMap, AFriendsPictureThatTheStartFetchedIsNotDecodedAgainForIt) {
    server.clearStagesUpTo(20);
    // Logging in fetches the pictures but doesn't open the map yet, which leaves time to spoil the
    // files in between.
    logIn(Login::Kakao);
    // Each picture file overwritten in place by one of no picture, at the same length and time: a map that read
    // the files again would show none of them.
    int overwritten = 0;
    for (const server::Person& person : server.samplePeople().appFriends) {
        const std::string file = files().writablePath(returnUrlFileName(person.pictureUrl));
        // A friend whose picture was never stored has nothing to overwrite.
        if (!fileExists(file)) continue;
        const auto written = std::filesystem::last_write_time(file);
        // Opening with in as well keeps the file from being truncated, so file_size still gives
        // the old length and the new bytes replace the old ones exactly. The stream closes at the
        // end of this statement, before the time is set back; a later write would change the time
        // again.
        std::ofstream(file, std::ios::binary | std::ios::in) << std::string(std::filesystem::file_size(file), 'x');
        std::filesystem::last_write_time(file, written);
        ++overwritten;
    }
    // If no file had been spoilt, the portraits would prove nothing about reading them again.
    ASSERT_GT(overwritten, 0);
    enterWorldMap();
    const auto markers = findAll<FriendMarker>();
    ASSERT_FALSE(markers.empty());
    for (const FriendMarker* marker : markers) {
        const auto isPortrait = [](const Node* part) {
            const auto* picture = dynamic_cast<const Sprite*>(part);
            return picture && picture->pictureName().empty();
        };
        EXPECT_TRUE(std::ranges::any_of(marker->children(), isPortrait));
    }
}

TEST_F(WorldMap, AFriendGivesWayToTheHeroine) {
    enterWithCleared(20, Login::Kakao);
    const FriendMarker* marker = find<FriendMarker>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->opacity(), kOpaque);
    // A marker's tag is kFriendMarker plus the stage it stands at, so the difference is the stage
    // to walk to.
    walkToStage(marker->tag() - map_tag::kFriendMarker);
    dismiss(popup::kReady);
    EXPECT_EQ(marker->opacity(), 0);
    walkTo({1});
    // Once she has left, the marker has 0.6 seconds to come back to full opacity.
    runFor(0.6f);
    EXPECT_EQ(marker->opacity(), kOpaque);
}

TEST_F(WorldMap, AFriendWhoLeftTheMapDoesNotStopTheHeroine) {
    enterWithCleared(20, Login::Kakao);
    // The stage is read now because the marker is removed further down.
    const int stage = find<FriendMarker>()->tag() - map_tag::kFriendMarker;
    walkToStage(stage);
    dismiss(popup::kReady);
    // The marker goes while she stands in its place. When she walks off, there is no marker to
    // bring back, and that must not keep her from arriving.
    map()->removeChild(map_tag::kFriendMarker + stage);
    walkTo({1});
    EXPECT_EQ(world()->avatarPlace(), PathPlace{1});
}

TEST_F(WorldMap, TheHeroineVanishesIndoorsWaitsOnLaddersAndTurnsBackForANewTap) {
    enterWithCleared(12);
    tapMap(layout()[{62}].position);
    // Point 51 lies on the way to the ladder and is where she goes indoors. The few frames after
    // it let her disappear.
    ASSERT_TRUE(runUntil([] { return world()->avatarPlace() == PathPlace{51}; }));
    step(5);
    EXPECT_EQ(avatar()->opacity(), 0);
    ASSERT_TRUE(runUntil([] { return avatar()->animationName() == "ladder_idle"; }));
    EXPECT_EQ(avatar()->opacity(), kOpaque);
    EXPECT_EQ(avatar()->position(), layout()[{62}].position);

    // She is only a few frames on her way up to 72 when the next tap sends her back down to 57.
    // The new target has to replace the old one, and she must end exactly on its point.
    tapMap(layout()[{72}].position);
    step(5);
    walkTo({57});
    EXPECT_EQ(avatar()->position(), layout()[{57}].position);
}

TEST_F(WorldMap, AFirstStepThatCannotTurnHerTurnsHerToTheSideSheWalksTo) {
    enterWithCleared(221);
    // The map is built again with stage 222 in focus, so that she starts on point 38, right before
    // the point that can't turn her. An empty layer takes the old map's place first.
    game->currentStage = 222;
    show(Layer::create());
    director().replaceScene(WorldScene::createScene());
    settle();
    ASSERT_EQ(world()->avatarPlace(), PathPlace{38});
    // This is the condition the test depends on: if the map changed so that point 39 could turn
    // her, the check below would say nothing about the first step.
    ASSERT_FALSE(layout()[{39}].turnable);
    // The side is worked out from the layout, so the test holds whichever way the road runs.
    const bool leftward = layout()[{39}].position.x < layout()[{38}].position.x;
    tapMap(layout()[{40}].position);
    ASSERT_TRUE(runUntil([] { return world()->avatarPlace() == PathPlace{39}; }));
    // Turned to the viewer, she has no walk that goes on, and would glide.
    EXPECT_EQ(world()->avatarFaces(), leftward ? Facing::LeftDown : Facing::RightDown);
    EXPECT_EQ(avatar()->animationName(), "walk");
}

TEST_F(WorldMap, FootstepsRingOnTheLadderAndTheStageButtonOnArrival) {
    enterWithCleared(12);
    const int from = world()->avatarPlace().point;
    ASSERT_LT(from, 59);
    // Sounds from entering the map must not be counted as steps.
    sounds.clear();
    walkTo({62});
    int plain = 0;
    int rungs = 0;
    for (const std::string& sound : sounds) {
        if (!sound.starts_with("walk_")) continue;
        // The last digit of the name gives the kind: up to 4 is a plain step, above that a rung.
        const int kind = sound.back() - '0';
        (kind <= 4 ? plain : rungs) += 1;
    }
    EXPECT_EQ(rungs, 4) << "onto each of points 59 to 62";
    // The plain steps lead onto the points from + 1 to 58. Starting on point 50, that would be 8.
    EXPECT_EQ(plain, 59 - from - 1);
    EXPECT_EQ(timesPlayed("stage_btn"), 0) << "the ladder is no stage";

    walkToStage(13);
    EXPECT_EQ(timesPlayed("stage_btn"), 1);
}

TEST_F(WorldMap, OnlyAFingerThatStaysWithin30PointsOnAnUnzoomedMapIsATap) {
    enterWithCleared(12);
    const PathPlace start = world()->avatarPlace();
    const Vec2 target = layout()[{start.point + 3}].position;
    scrollTo(target);
    const Vec2 onScreen = map()->toWorld(target);
    // The finger always ends on the target, and only where it came down varies. Whether she sets
    // off therefore depends on the distance moved, not on where it was lifted.
    const auto press = [&](Vec2 down) {
        input().touchDown(0, down);
        step();
        input().touchMove(0, onScreen);
        step();
        input().touchUp(0, onScreen);
        step();
    };

    container()->setScale(1.5);
    press(onScreen);
    // Action 10 on the avatar shows that a walk has begun.
    EXPECT_FALSE(avatar()->hasAction(10)) << "zoomed in";
    // The zoom returns to 1 within this second. The map is then scrolled again, so that the target
    // is back under the screen position worked out above.
    runFor(1);
    ASSERT_EQ(container()->scaleX(), 1);
    scrollTo(target);

    press(onScreen + Vec2{30.5, 0});
    EXPECT_FALSE(avatar()->hasAction(10)) << "a swipe";
    // The limit itself still counts as a tap: 30 units is one, 30.5 is not.
    press(onScreen + Vec2{30, 0});
    EXPECT_TRUE(avatar()->hasAction(10));
    EXPECT_TRUE(runUntil([&] { return world()->avatarPlace() == PathPlace{start.point + 3}; }));
}

TEST_F(WorldMap, TheMonsterHasThreeWarnings) {
    enterWithCleared(4);
    // The fourth entry repeats the first, as the warnings start over after the third. Each walk
    // towards point 27 brings up the next one.
    for (const char* words : {"초대받지 못한 자", "아직 할 일이", "성급한 발걸음이", "초대받지 못한 자"}) {
        walkTo({27});
        EXPECT_TRUE(runUntil([=] { return findLabel(words); }, 5)) << words;
        dismiss(popup::kStory);
    }
}

TEST_F(WorldMap, TheMonsterAnnouncesItsRetreatAndWalksToTheNextGroupInTwoSeconds) {
    enterWithCleared(9);
    returnFromPlay(10, 3);
    dismiss(popup::kResult);
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kStory); }));
    // The group has already moved on when the speech opens, before the monster has walked
    // anywhere.
    EXPECT_EQ(game->monsterGroup, 3);
    const Node* monster = map()->child(map_tag::kMonster);
    EXPECT_EQ(monster->zOrder(), 360);
    // The two waits enclose the two seconds: at 1.9 it is still under way, and at 2.1 it stands on
    // point 75.
    runFor(1.9f);
    EXPECT_NE(monster->position(), layout()[{75}].position);
    runFor(0.2f);
    EXPECT_EQ(monster->position(), layout()[{75}].position);
    EXPECT_TRUE(runUntil([] { return findLabel("물러나야 할 것 같군!"); }, 5));
    EXPECT_FALSE(world()->takesInput()) << "until the speech is closed";
    dismiss(popup::kStory);
    EXPECT_TRUE(world()->takesInput());
    // The tap is beyond the monster's new stand on 75, so she stops one point short of it.
    walkTo({76});
    EXPECT_EQ(world()->avatarPlace().point, 74) << "the new group's gate holds";
}

TEST_F(WorldMap, OnlyTheNextCardCanBeFoundAndOnlyOnTheServersWord) {
    server.clearStagesUpTo(19);
    enter();
    // A valid answer that doesn't confirm the card. It must be set up before the walk, since
    // finding the card is what asks the server.
    replyWith("/api/_openSpStageData.php", "{}");
    walkTo({20});
    // The walk to 20 is cut short on 26, where the next card lies.
    EXPECT_EQ(world()->avatarPlace(), PathPlace{26}) << "she has passed the second card, on 73";
    dismiss(popup::kSpecialStageFound);
    // Without the server's confirmation the find ends in the network error, and the number of
    // cards stays at 0.
    EXPECT_TRUE(runUntil([] { return fatalPopupTitle() == "네트워크 오류"; }, 3));
    EXPECT_EQ(game->itemCounts[kCardsFoundSlot], 0);
}

TEST_F(WorldMap, AFoundCardBringsTheBarsBackAsThePlayerHadThem) {
    server.clearStagesUpTo(19);
    enter();
    // The first card is found with the bar shown, the second with it put away. The tap on the
    // arrow at the end of the first round is what sets up the second.
    for (const auto& [target, card, shown] : {std::tuple{PathPlace{20}, 26, 0}, {PathPlace{80}, 73, -40}}) {
        walkTo(target);
        ASSERT_EQ(world()->avatarPlace(), PathPlace{card});
        dismiss(popup::kSpecialStageFound);
        ASSERT_TRUE(runUntil([] { return world()->takesInput(); }));
        runFor(1);
        EXPECT_EQ(barY(), shown) << card;
        tapPicture("up_gux.png");
        runFor(1);
        // The arrow must reverse what the bar shows: 0 becomes -40, and -40 becomes 0.
        EXPECT_EQ(barY(), -40 - shown) << "the arrow points the right way at " << card;
    }
}

TEST_F(WorldMap, TheAlbumButtonLightsUpWithTheFirstCard) {
    server.clearStagesUpTo(19);
    enter();
    EXPECT_TRUE(findSprite("ss_icon_disable.png"));
    EXPECT_FALSE(findSprite("ss_icon_card_line.png"));
    // The first card lies on the way to point 20, so this walk ends in the find.
    walkTo({20});
    dismiss(popup::kSpecialStageFound);
    ASSERT_TRUE(runUntil([] { return world()->takesInput(); }));
    runFor(0.5);  // into its pulse
    EXPECT_FALSE(findSprite("ss_icon_disable.png"));
    EXPECT_TRUE(findSprite("ss_icon_card_line.png"));
}

TEST_F(WorldMap, TheMonsterSpeaksUpForTheShopsAndTheRankingButNotForTheAlbum) {
    enterWithCleared(7);
    // The monster is speaking for as long as its skeleton plays this animation, so the check
    // follows the animation and not a label.
    const auto speaks = [] { return map()->child<Skeleton>(map_tag::kMonster)->animationName() == "say"; };
    for (const auto& [picture, opened] : {std::pair{"gui_heart.png", popup::kHeartShop},
                                          {"gui_crystal.png", popup::kCrystalShop},
                                          {"star_v_l.png", popup::kStarRanking},
                                          {"ss_icon.png", popup::kAlbum}}) {
        SCOPED_TRACE(picture);
        tapPicture(picture);
        ASSERT_TRUE(isOpen(opened));
        // Speech is expected for each pop-up in the list but the album, and it has to end when the
        // pop-up closes.
        EXPECT_EQ(speaks(), opened.tag != popup::kAlbum.tag);
        dismiss(opened);
        EXPECT_FALSE(speaks());
    }
}

TEST_F(WorldMap, AnOpenWorldAnswerWithoutAWorldIsANetworkError) {
    enter();
    // The result code reports success, but no world is named, so there is nowhere to go.
    replyWith("/api/_open_world.php", R"({"resultCode":0})");
    walkToStage(1);
    dismiss(popup::kStory);
    EXPECT_TRUE(runUntil([] { return fatalPopupTitle() == "네트워크 오류"; }, 10));
    // The failed answer must not move the tutorial on.
    EXPECT_EQ(game->tutorialIndex, kTutorialPrologue);
}

TEST_F(WorldMap, AnAnswerThatNamesTheWorldOnScreenLeavesItItsSheet) {
    enterWithCleared(22);
    // The answer names world 2, the one already on screen. The map that leaves and the one that
    // arrives then share a picture sheet, and the departure of the first must not take it from the
    // second.
    replyWith("/api/_open_world.php", R"({"resultCode":0,"open_world":[{"input_open_world_index":"2"}]})");
    post(kWorldMiniRankingReplaceCallNotion, 1);
    awaitArrival();
    EXPECT_TRUE(pictures().hasFrame("map2_door.png"));
}

TEST_F(WorldMap, BackInTheWorldBeforeTheFocusLeavesItsLastStageOnlyForTheNextWorld) {
    // Stage 50 is in focus as she returns to world 2. Coming from world 3, the focus moves on to
    // 51, whose start is the place of button 50; if world 2 was open before, it stays at 50.
    for (const auto& [openBefore, focus] : {std::pair{3, 51}, {2, 50}}) {
        SCOPED_TRACE(openBefore);
        enterWithCleared(52);
        game->worldOpenIndex = openBefore;
        game->currentStage = 50;
        replyWith("/api/_open_world.php", R"({"resultCode":0,"open_world":[{"input_open_world_index":"2"}]})");
        post(kWorldMiniRankingReplaceCallNotion, 2);
        awaitArrival();
        EXPECT_EQ(game->worldOpenIndex, 2);
        EXPECT_EQ(game->currentStage, focus);
        EXPECT_EQ(world()->avatarPlace(), layout().stageStart(focus));
        quit();
    }
}

TEST_F(WorldMap, AFingerThatCameDownOnAPopupIsNoTapOnTheMapBehindIt) {
    enterWithCleared(7);
    const PathPlace before = world()->avatarPlace();
    tapPicture("mail_btn.png");
    const Vec2 onTheRoad = map()->toWorld(layout()[{36}].position);
    input().touchDown(0, onTheRoad);
    step();
    // The pop-up closes while the finger is still down, so the finger is lifted over a free map,
    // right on the road. Where the touch began decides, and she stays where she is.
    post(kMailBoxLayerCall, kExitClosed);
    input().touchUp(0, onTheRoad);
    runFor(1);
    EXPECT_EQ(world()->avatarPlace(), before);
}

TEST_F(WorldMap, TheMusicsFadeInDoesNotUndoItsSwitch) {
    enterWithCleared(7);
    tapPicture("bottom_setup_btn.png");
    // Switched off soon after entering, while the music may still be fading in. The six seconds
    // that follow give the fade time to run on, and it must not raise the volume again.
    switchMusic(false);
    runFor(6);
    EXPECT_EQ(audio().musicVolume(), 0);
}

TEST_F(WorldMap, TheSeaStandsStillForThePicture) {
    enterWithCleared(172);
    ASSERT_EQ(findAll<WaveNode>().size(), 2u);
    post(kReadyLayerWorld6ReadyCall);
    // The moving waves are gone, but something still stands under both sea tags, so the sea stays
    // in the picture without moving.
    EXPECT_FALSE(find<WaveNode>());
    EXPECT_TRUE(map()->child(map_tag::kSea) && map()->child(map_tag::kMirroredSea));
}

TEST_F(WorldMap, ALogOutSilencesItAndLeadsToTheTitle) {
    enterWithCleared(7);
    post(kKaKaoLogOutCall);
    // The connection error arrives when the log-out has already begun, and it must not raise an
    // error pop-up on the way out.
    post(kConnectInternetErrorWorldLayerCall);
    EXPECT_EQ(fatalPopupTitle(), "");
    // Checked before any more time runs: the map's loops stop with the log-out itself, not when
    // the title appears.
    EXPECT_THAT(loopingSounds(), testing::Not(testing::Contains(testing::StartsWith("world_1"))));
    runFor(1);
    EXPECT_TRUE(director().runningScene()->child(kTitleLayerTag));
}

}  // namespace
}  // namespace veloria
