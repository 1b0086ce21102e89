// A map as it is built: its buttons, what each shows of its stage, and the tutorial's hints.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/ui/Label.h"

#include "game/app/GameApp.h"
#include "support/game/WorldFixture.h"

namespace veloria {
namespace {

// Tests set up the game state first and then call rebuild, since the map takes its buttons and
// tutorial step from the state it finds while it is built. Button indexes count from 0: stage 1 is
// button 0.
class MapBuild : public WorldFixture {
protected:
    /// Shows a new map of `world` over the stage table as it now stands.
    void rebuild(int shown = 1, Vec2 savedView = kNoMapPosition, int focus = kNoStage) {
        game->worldOpenIndex = shown;
        game->currentStage = focus;
        game->savedMapPosition = savedView;
        show(Layer::create());
        director().replaceScene(WorldScene::createScene());
        settle();
        // A failed ASSERT leaves rebuild only; the calling test runs on.
        ASSERT_TRUE(WorldFixture::world());
    }

    void setStage(int stage, StageState state, int stars = 0) {
        game->stages.at(stage).state = state;
        game->stages.at(stage).stars = stars;
    }

    static Label* hint() { return map()->child<Label>(map_tag::kHint); }

    // Open and locked buttons have separate tag ranges, so finding the node also proves which
    // state is shown.
    static Sprite* button(int index, bool open) {
        return map()->child<Sprite>((open ? map_tag::kOpenButton : map_tag::kLockedButton) + index);
    }

    /// Offsets of the button's stars from the middle of its lower edge.
    static std::vector<Vec2> starOffsets(int index) {
        const Sprite* disc = button(index, true);
        std::vector<Vec2> offsets;
        // Star tags run on from button to button, with 1 to 3 for button 0. Missing stars are
        // skipped, so the size of the result is the number of stars shown, and the disc is needed
        // only if there is a star.
        for (int star = 1; star <= 3; ++star) {
            const Node* mark = map()->child(index * map_tag::kStarsPerButton + star);
            if (!mark) continue;
            // Adding half the height moves the origin from the disc's middle to its lower edge: a
            // star 21 below the middle of a disc 40 high gets y = -21 + 20 = -1.
            const Vec2 offset = mark->position() - disc->position() + Vec2{0, disc->height() / 2};
            // Rounding to hundredths lets the tests compare with whole numbers exactly.
            offsets.push_back({std::round(offset.x * 100) / 100, std::round(offset.y * 100) / 100});
        }
        return offsets;
    }

    static int ringsOf(int index) {
        int rings = 0;
        // Rings carry the tag of their open button, so a lookup by tag could not count them; the
        // picture's name tells ring and button apart.
        for (const Node* node : map()->children()) {
            const auto* ring = dynamic_cast<const Sprite*>(node);
            rings += ring && ring->pictureName() == "stage_btn_line.png" && ring->tag() == map_tag::kOpenButton + index;
        }
        return rings;
    }
};

TEST_F(MapBuild, ShowTheirStagesStateWithRingsAndStarsInAnArc) {
    enterWithCleared(0);
    game->tutorialIndex = kTutorialDone;
    // Cleared with 0 stars in the table still shows one star, hence the single offset expected for
    // button 0.
    setStage(1, StageState::Cleared, 0);
    setStage(2, StageState::Cleared, 2);
    setStage(3, StageState::Cleared, 3);
    setStage(4, StageState::Open);
    setStage(5, StageState::Locked);
    rebuild();
    scrollTo(layout().buttonPosition(2));
    runFor(1.5f);
    screenshot("map_buttons");

    using Offsets = std::vector<Vec2>;
    EXPECT_EQ(starOffsets(0), (Offsets{{-1, -1}}));
    EXPECT_EQ(starOffsets(1), (Offsets{{-3, -1}, {2, -1}}));
    EXPECT_EQ(starOffsets(2), (Offsets{{-6, 1}, {0, -1}, {6, 1}}));
    for (const int cleared : {0, 1, 2}) {
        EXPECT_EQ(button(cleared, true)->opacity(), kOpaque) << cleared;
        EXPECT_EQ(ringsOf(cleared), 0) << cleared;
    }
    EXPECT_EQ(button(3, true)->opacity(), kOpaque);
    // Rings mark a stage that is open but not yet cleared; the cleared ones above have none.
    EXPECT_EQ(ringsOf(3), 2);
    EXPECT_TRUE(starOffsets(3).empty());
    ASSERT_TRUE(button(4, false));
    EXPECT_EQ(button(4, false)->opacity(), 165);
    EXPECT_EQ(button(4, false)->zOrder(), 10);
    EXPECT_EQ(button(20, true)->pictureName(), "last_stage_btn.png");
    EXPECT_EQ(button(20, true)->zOrder(), 10);
}

TEST_F(MapBuild, TheTutorialLeavesOneStageOpen) {
    enterWithCleared(0);
    setStage(1, StageState::Cleared, 3);
    setStage(2, StageState::Open);
    setStage(3, StageState::Open);
    game->tutorialIndex = kTutorialFirstStage;
    rebuild();
    EXPECT_EQ(starOffsets(0).size(), 3u) << "the first stage follows the table";
    // Stages 2 and 3 are open in the table, yet at this step the tutorial shows their buttons
    // locked.
    for (const int index : {1, 2, 3}) EXPECT_TRUE(button(index, false)) << index;
    EXPECT_EQ(ringsOf(1), 0);

    game->tutorialIndex = kTutorialItems;
    rebuild();
    // One step later stage 1 is locked although it is cleared, and its first star, with the tag 0
    // * kStarsPerButton + 1 = 1, is not built.
    EXPECT_TRUE(button(0, false));
    EXPECT_FALSE(map()->child(1)) << "nor does it show its stars";
    EXPECT_EQ(ringsOf(1), 2);
    for (const int index : {2, 3}) EXPECT_TRUE(button(index, false)) << index;
}

TEST_F(MapBuild, TheDepthsChangeTheirPictureAndTheLastGateStandsAboveTheRoads) {
    enterWithCleared(205);
    game->tutorialIndex = kTutorialDone;
    rebuild(3);
    // The picture changes between these two neighbouring buttons.
    EXPECT_EQ(button(58, true)->pictureName(), "map3_stage_btn_1.png");
    EXPECT_EQ(button(59, true)->pictureName(), "map3_stage_btn_2.png");
    rebuild(7);
    EXPECT_EQ(button(270, true)->zOrder(), 360);
    EXPECT_EQ(button(205, true)->pictureName(), "map7_stage_btn.png");
}

TEST_F(MapBuild, TheTutorialHintsTheWayAndKeepsTheBarsAwayUntilItsLastWords) {
    enterWithCleared(1);
    const struct {
        TutorialStep step;
        const char* words;
        bool barsShown;
    } steps[] = {
        {kTutorialFirstStage, "화면에 반짝이는 타일을 터치해 주세요.\n\n지금부터 모험을 떠나 볼까요!", false},
        {kTutorialItems, "잘 하셨습니다. 이번에는 2번째 타일을 터치해서\n\n다음 2스테이지로 이동해 볼께요!", false},
        {kTutorialFarewell,
         "지금 이 순간부터가 중요합니다!\n\n지금부터 여신 벨로리아를 찾아서\n떠나는 시련의 모험을 시작합니다.", true},
    };
    // The farewell has to come last: building its map moves the tutorial on to done, and the
    // checks after the loop look at that map and at the request it sent.
    for (const auto& [step, words, barsShown] : steps) {
        game->tutorialIndex = step;
        rebuild();
        ASSERT_TRUE(hint()) << step;
        EXPECT_EQ(hint()->text(), words);
        EXPECT_EQ(hint()->position(), Vec2(180, 200));
        EXPECT_EQ(hint()->zOrder(), 100);
        EXPECT_EQ(world()->child(map_tag::kBottomBar)->isVisible(), barsShown) << step;
    }
    EXPECT_EQ(game->tutorialIndex, kTutorialDone) << "the last words end the tutorial at once";
    EXPECT_THAT(server.requests("/api/_changeTutorial.php").back(), testing::HasSubstr(R"("index":4)"));
    runFor(8.5f);
    EXPECT_TRUE(hint());
    runFor(0.2f);
    EXPECT_FALSE(hint()) << "they show once, for 8.6 s";

    rebuild();
    EXPECT_FALSE(hint());
}

TEST_F(MapBuild, ThePrologueIsOneStillScreenWithAGateAndItsHint) {
    enter();
    ASSERT_EQ(game->tutorialIndex, kTutorialPrologue);
    ASSERT_TRUE(hint());
    EXPECT_EQ(hint()->text(), "화면에 보이는 길을 터치하면 이동할 수 있어요.\n\n붉은색 마법진 안으로 이동하세요!");
    EXPECT_EQ(hint()->position(), Vec2(160, 360));
    EXPECT_EQ(hint()->zOrder(), 4);
    EXPECT_EQ(button(0, true)->pictureName(), "last_stage_btn.png");
    EXPECT_FALSE(world()->child(map_tag::kBottomBar)->isVisible());
    EXPECT_EQ(game->monsterGroup, 30);
    EXPECT_EQ(map()->child(map_tag::kMonster)->position(), Vec2(147.1176, 62.7375));
    // In the prologue the map does not scroll, so even this long drag leaves the container in
    // place.
    drag({100, 300}, {200, 100});
    runFor(1);
    EXPECT_EQ(container()->position(), Vec2(160, 240));
}

TEST_F(MapBuild, AnySavedViewButMinusOneMinusOneIsShownAndKeptInsideTheMap) {
    enterWithCleared(30);
    game->tutorialIndex = kTutorialDone;
    const float lowest = screenHeight() - 1778 / 2.f;  // the map's foot at the foot of the screen
    const struct {
        Vec2 saved;
        Vec2 shown;
    } views[] = {{{-1, 5}, {160, 5}}, {{0, 0}, {160, 0}}, {{-1, -1000}, {160, lowest}}, {{500, 2000}, {160, 889}}};
    // Only -1 in both parts means that no view was saved, so {-1, 5} counts as one. The x becomes
    // 160 whatever was saved, while y is kept within its limits: 5 stays, -1000 rises to lowest
    // and 2000 drops to 889.
    for (const auto& [saved, shown] : views) {
        rebuild(2, saved);
        EXPECT_EQ(container()->position(), shown) << saved.x << " " << saved.y;
    }
    rebuild(2);
    // The container's position is the middle of the map, so a place appears at container y - 889 +
    // its own y. Setting that to half the screen gives this formula: on a screen 480 high, a place
    // at 600 needs 240 + 889 - 600 = 529, which lies between the limits -409 and 889.
    const float centred = screenHeight() / 2 + 1778 / 2.f - layout()[world()->avatarPlace()].position.y;
    EXPECT_EQ(container()->position(), Vec2(160, std::clamp(centred, lowest, 889.f))) << "on the heroine";
}

TEST_F(MapBuild, TheFocusStageIsHeldInsideTheWorldAndPlacesTheHeroine) {
    enterWithCleared(60);
    game->tutorialIndex = kTutorialDone;
    const struct {
        int world;
        int focus;
        int held;
        PathPlace start;
    } cases[] = {
        {1, 0, 0, {1}},  {1, 25, 21, {86, 3}}, {1, -5, -5, {86, 3}},   {2, 35, 35, {81}},  {2, 60, 51, {190}},
        {2, 3, 20, {1}}, {2, -5, -5, {180}},   {5, 121, 121, {10, 7}}, {7, 206, 206, {1}}, {7, -5, -5, {0}},
    };
    // World 1 holds a focus of 25 at 21; world 2 holds 60 at 51 and 3 at 20. The focus -5 is an
    // exception: it stays as it is and has a starting place in each world tried, which in world 1
    // is the same as that of stage 21.
    for (const auto& [shown, focus, held, start] : cases) {
        rebuild(shown, kNoMapPosition, focus);
        EXPECT_EQ(game->currentStage, held) << shown << " " << focus;
        EXPECT_EQ(world()->avatarPlace(), start) << shown << " " << focus;
        EXPECT_EQ(map()->child(map_tag::kAvatar)->position(), layout()[start].position);
    }

    game->lastStage = 7;
    game->nextStage = 8;
    for (const bool shownBefore : {false, true}) {
        // Set anew before each rebuild, because building the map turns it to true.
        game->worldMapShown = shownBefore;
        rebuild(1, kNoMapPosition, kNoStage);
        EXPECT_EQ(game->currentStage, shownBefore ? 8 : 7) << "none: the stage last played, or the next one";
        EXPECT_TRUE(game->worldMapShown);
    }
}

TEST_F(MapBuild, OnANewWorldTheHeroineFliesInThroughTheGate) {
    enterWithCleared(20);
    game->tutorialIndex = kTutorialDone;
    // Built once without the flight, to learn where the bars rest; the end of the test compares
    // with these positions.
    rebuild(2);
    const Vec2 topBarAtRest = world()->child(map_tag::kTopBar)->position();
    const Vec2 bottomBarAtRest = world()->child(map_tag::kBottomBar)->position();
    game->worldWarpPending = true;
    // Forgets the sounds of the earlier builds, so that the counts below belong to the flight
    // alone.
    sounds.clear();
    rebuild(2, kNoMapPosition, 20);
    EXPECT_FALSE(game->worldWarpPending);
    EXPECT_FALSE(world()->takesInput());
    EXPECT_FALSE(world()->child(map_tag::kBottomBar)->isVisible());
    const Vec2 landing = layout()[world()->avatarPlace()].position;
    const Node* flier = map()->child(map_tag::kAvatar);
    const Node* gate = map()->child(map_tag::kFlyingGate);
    ASSERT_TRUE(gate);
    EXPECT_EQ(flier->zOrder(), 352);
    EXPECT_EQ(gate->zOrder(), 351);
    EXPECT_EQ(gate->position() - flier->position(), Vec2(2, 33));
    EXPECT_EQ(timesPlayed("ufo"), 1);

    runFor(3.45f);
    EXPECT_EQ(flier->position(), landing);
    EXPECT_EQ(timesPlayed("jump_player"), 0);
    // Now 3.45 + 1.7 = 5.15 s have passed, which is after the jump but before the title card.
    // Waiting up to 1.5 s more reaches 6.65 s and so covers the card's longer delay, 3.45 + 3 =
    // 6.45 s.
    runFor(1.7f);
    EXPECT_EQ(timesPlayed("jump_player"), 1);
    EXPECT_FALSE(isOpen(popup::kStory));
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kStory); }, 1.5f)) << "the title card, 2.7 or 3 s after landing";
    // The gate has been removed by now, so the pointer taken above must not be used from here on.
    EXPECT_FALSE(map()->child(map_tag::kFlyingGate));

    dismiss(popup::kStory);
    runFor(1);
    EXPECT_TRUE(world()->takesInput());
    for (const auto& [bar, atRest] :
         {std::pair{map_tag::kTopBar, topBarAtRest}, {map_tag::kBottomBar, bottomBarAtRest}}) {
        EXPECT_TRUE(world()->child(bar)->isVisible()) << bar;
        EXPECT_EQ(world()->child(bar)->position(), atRest) << bar;
    }
}

TEST_F(MapBuild, WindowLightsFlickerAndTheFlagWavesWithoutEnd) {
    enterWithCleared(5);
    game->tutorialIndex = kTutorialDone;
    rebuild(1);
    // Keyed by sprite and not by family, so that each light has to change its picture itself; one
    // that stands still cannot hide behind its neighbours.
    std::map<const Sprite*, std::set<std::string>> shown;
    const auto look = [&] {
        for (const Node* node : map()->children()) {
            const auto* decor = dynamic_cast<const Sprite*>(node);
            if (!decor) continue;
            const std::string& name = decor->pictureName();
            if (name.starts_with("light_ani_") || name.starts_with("flg_1_")) shown[decor].insert(name);
        }
    };
    // 60 * 40 = 2400 frames, looked at one by one so that a picture shown only briefly is not
    // missed.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        step();
        look();
    }
    const std::map<std::string, std::set<std::string>> families = {
        {"light_ani_1_", {"light_ani_1_1.png", "light_ani_1_2.png", "light_ani_1_3.png", "light_ani_1_4.png"}},
        {"light_ani_2_", {"light_ani_2_1.png", "light_ani_2_2.png", "light_ani_2_3.png", "light_ani_2_4.png"}},
        {"light_ani_3_", {"light_ani_3_2.png", "light_ani_3_3.png", "light_ani_3_4.png", "light_ani_3_5.png"}},
    };
    int lights = 0;
    for (const auto& [decor, names] : shown) {
        // Cuts after the last underscore: light_ani_1_3.png gives light_ani_1_. There is a first
        // name to cut, because a sprite enters the map together with the first picture seen.
        const std::string family = names.begin()->substr(0, names.begin()->rfind('_') + 1);
        if (family == "flg_1_") {
            EXPECT_EQ(names.size(), 8u) << "the flag shows all its eight frames";
            continue;
        }
        ++lights;
        EXPECT_GE(names.size(), 3u) << family << ": the rare rounds come too, within 40 s";
        // The at call throws for a family that is not in the table, so an unknown kind of light
        // fails the test as well.
        for (const std::string& name : names) EXPECT_TRUE(families.at(family).contains(name)) << name;
    }
    EXPECT_EQ(lights, 14);
}

}  // namespace
}  // namespace veloria
