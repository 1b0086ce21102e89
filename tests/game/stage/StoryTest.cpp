/*
 * Drives the cut scene, the text pagers and the start message with its match tutorial, and checks
 * what is drawn and posted. Each test opens a layer, hands it a script or texts, then alternates
 * touches and back presses with runs of game time. The end of a layer shows up in posted as one
 * "name value" text, so an exact list there also proves that nothing was posted twice. Many
 * expectations hold only at the given second, so a changed duration in a layer needs the run times
 * here changed with it.
 */
#include "game/app/Cipher.h"
#include "game/stage/CharacterPanel.h"
#include "game/stage/CutScene.h"
#include "game/stage/NpcStartMsgLayer.h"
#include "game/stage/StoryOverlays.h"
#include "support/game/PopupFixture.h"

namespace veloria {
namespace {

using namespace notification;

class Story : public PopupFixture {
protected:
    void SetUp() override {
        start();
        // A later record() adds to this list: the start message test records one more name and
        // still sees NpcStartMsgLayer.
        record({kCutSceneStart, kCutSceneClear, kNpcLayer, kNextStageLayer, kNewSpStageOpenLayer, kNpcStartMsgLayer});
    }

    /// Steps are written as act, side and line: "SL안녕".
    void playScript(const std::vector<std::string>& steps, bool isClear = false) {
        std::string json;
        for (const std::string& step : steps) {
            // "SR둘" becomes act S, side R, npcId 1 and the Base64 of "둘"; on side L the id is 0. A
            // step needs at least its two letters, since substr(2) throws on less, while "IL"
            // gives an empty line. Base64 keeps quotes and tags in a line from breaking the JSON.
            json += fmt::format(R"({}{{"npcAct":"{}","npcPos":"{}","npcId":{},"npcEmotion":1,"npcMent":"{}"}})",
                                json.empty() ? "" : ",", step[0], step[1], step[1] == 'R' ? 1 : 0,
                                base64_encode(step.substr(2)));
        }
        // No steps give "[]", which is still a valid script. isClear picks the post at the end:
        // CutSceneStart when false, CutSceneClear when true.
        open<CutScene>()->LayerCutScene(readCutSceneScript(Json::parse("[" + json + "]").value()), isClear);
    }
};

TEST_F(Story, ACutSceneWaitsOnEachLineAndIgnoresEarlyTouches) {
    playScript({"IL", "IR", "SL여신을 찾아야 해.<p>길을 비켜 줘!", "SR지나갈 수 없다.", "OL", "OR"});
    // Neither this touch nor the back press a second later may turn the line: after six seconds
    // the first one still stands, its <p> shown as a line break.
    tap({160, 300});
    runFor(1);
    pressBack();
    runFor(5);
    EXPECT_TRUE(findLabel("여신을 찾아야 해.\n길을 비켜 줘!"));
    screenshot("cut_scene");

    tap({160, 300});
    runFor(5);
    EXPECT_THAT(shownTexts(), testing::UnorderedElementsAre("오를렌", "어둠의 사신", "지나갈 수 없다."));
    EXPECT_THAT(posted, IsEmpty());
    // Two presses half a second apart follow the last line, and the end must still be posted only
    // once.
    pressBack();
    runFor(0.5);
    tap({160, 300});
    runFor(3);
    EXPECT_THAT(posted, ElementsAre("CutSceneStart 1"));
}

TEST_F(Story, TheSpeakerLightsUpAndTheListenerIdlesAsItStandsOnItsSide) {
    // Tells the panels apart by the half of the screen they stand in, whoever stands there. The
    // colour checks use the result without a null check, so they need a panel on that side.
    const auto panelOn = [](bool left) -> const CharacterPanel* {
        for (const CharacterPanel* panel : findAll<CharacterPanel>()) {
            if ((panel->x() < screenWidth() / 2) == left) return panel;
        }
        return nullptr;
    };
    const auto animationOn = [&](bool left) {
        const CharacterPanel* panel = panelOn(left);
        for (const Skeleton* figure : findAll<Skeleton>()) {
            if (figure->parent() == panel) return figure->animationName();
        }
        return std::string("none");
    };

    playScript({"IL", "IR", "SL하나", "SR둘"});
    ASSERT_TRUE(runUntil([] { return findLabel("하나") != nullptr; }, 5));
    // A quarter of a second is half of the fade, so red must lie strictly between the dimmed 128
    // and the full 255. The 0.3 seconds after it bring the total to 0.55, just past the end.
    runFor(0.25);
    EXPECT_GT(panelOn(true)->color().r, 128) << "a new speaker lights up over half a second";
    EXPECT_LT(panelOn(true)->color().r, 255);
    runFor(0.3);
    EXPECT_EQ(panelOn(true)->color(), kWhite);
    EXPECT_EQ(animationOn(true), "fire");
    EXPECT_EQ(animationOn(false), "default2");

    // The animations must have changed after a single frame, whereas the colours need their half
    // second and are checked after 0.6.
    tap({160, 300});
    step();
    EXPECT_EQ(animationOn(true), "say") << "the heroine idles";
    EXPECT_EQ(animationOn(false), "say");
    runFor(0.6);
    EXPECT_EQ(panelOn(true)->color(), (Color{128, 128, 128}));
    EXPECT_EQ(panelOn(false)->color(), kWhite);

    // The reaper idles otherwise on the left.
    const std::string line = base64_encode("말");
    // Written out by hand because playScript ties id 0 to the left and id 1 to the right, and this
    // script needs them swapped. It also gives no npcEmotion, where playScript sends 1.
    open<CutScene>()->LayerCutScene(
        readCutSceneScript(Json::parse(fmt::format(R"([{{"npcAct":"I","npcPos":"L","npcId":1}},
            {{"npcAct":"I","npcPos":"R","npcId":0}}, {{"npcAct":"S","npcPos":"R","npcId":0,"npcMent":"{}"}}])",
                                                   line))
                               .value()),
        false);
    ASSERT_TRUE(runUntil([] { return findLabel("말") != nullptr; }, 5));
    EXPECT_EQ(animationOn(true), "default");
    EXPECT_EQ(animationOn(false), "say");
}

TEST_F(Story, NoScriptHangsACutScene) {
    // Nobody touches the screen, so each script must reach its end alone. They cover no steps, a
    // line from a side nobody has entered, leaving before entering, entering twice, and an act X.
    // The last one is not two steps: 300 is no string, so the vector takes it as a count and holds
    // "IR" 300 times.
    const std::vector<std::vector<std::string>> scripts = {
        {}, {"SLunseen"}, {"IL", "SRnobody", "OR", "IL", "OL", "SLgone"}, {"IL", "XL", "SLlate"}, {300, "IR"}};
    for (const auto& script : scripts) {
        playScript(script, true);
        EXPECT_TRUE(runUntil([&] { return !posted.empty(); }, 70)) << testing::PrintToString(script);
        // Two more seconds give a second post the time to appear.
        runFor(2);
        EXPECT_THAT(posted, ElementsAre("CutSceneClear 1"));
    }
}

TEST_F(Story, APagerTurnsOneTextAPress) {
    open<NpcLayer>()->NpcLayerLayer({"하나", "둘"});
    runFor(1.5);
    // The back press follows the tap at once and must not turn a page of its own, or "둘" would be
    // gone as well. The sound count of 2 matches one "ghost" for each of the two texts.
    tapPicture("close_btn_type2.png");
    pressBack();
    runFor(3);
    EXPECT_THAT(shownTexts(), ElementsAre("둘"));
    EXPECT_EQ(timesPlayed("ghost"), 2);
    pressBack();
    pressBack();
    runFor(3);
    EXPECT_THAT(posted, ElementsAre("NpcLayer 1"));

    open<NextStageLayer>()->NextStageLayerLayer({"시"});
    // Pressed with no time run since the opening, the layer must still close and take its text
    // along.
    pressBack();
    runFor(2);
    EXPECT_THAT(posted, ElementsAre("NextStageLayer 1"));
    EXPECT_THAT(shownTexts(), IsEmpty());
}

TEST_F(Story, ATitleCardShowsItsWorldAndClosesAtTheFirstPress) {
    for (const auto& [world, title] : {std::pair{11, "침묵의 탑"}, {7, "파라오의 모래바람"}}) {
        // The title comes from the world number, so the two texts passed in must not be seen. Two
        // texts would give a pager two pages, yet here one press closes the card.
        open<NpcLayer>()->NpcLayerLayer({"맵설명", "맵설명"}, NpcLayer::Mode::TitleCard, world);
        runFor(1.5);
        screenshot("title_card");
        EXPECT_TRUE(findLabel(title) && findLabel(fmt::format("{} 월드", world)) && !findLabel("맵설명"));
        pressBack();
        runFor(1.1);
        EXPECT_THAT(posted, ElementsAre("NpcLayer 1"));
    }
}

TEST_F(Story, AStartMessageShowsItsSpeakerWhoLeavesAtTheFirstPress) {
    record({kPlayLayerUISoundCall});
    auto* overlay = open<NpcStartMsgLayer>();
    overlay->NpcStartMsgLayerLayer({"첫째", "둘째"}, 1);
    runFor(3.1);
    screenshot("start_message");
    EXPECT_EQ(overlay->child(NpcStartMsgLayer::kDimTag), findSprite("dark_bg.png"));
    EXPECT_EQ(find<Skeleton>()->opacity(), 255);
    // This is a block of the match demo, which must not play behind a spoken message.
    EXPECT_FALSE(findSprite("10001.png"));
    pressBack();
    runFor(0.1);
    EXPECT_THAT(posted, IsEmpty()) << "the back key belongs to the play scene";

    tap({160, 70});
    runFor(1.2);
    EXPECT_EQ(find<Skeleton>(), nullptr);
    EXPECT_THAT(shownTexts(), ElementsAre("둘째"));
    tap({160, 70});
    runFor(1.2);
    // One sound call for each of the two taps, then the layer's own post. The back press has added
    // nothing.
    EXPECT_THAT(posted, ElementsAre("PlayLayerUISoundCall 1", "PlayLayerUISoundCall 1", "NpcStartMsgLayer 1"));
}

TEST_F(Story, TheMatchTutorialOffersItsButtonAfterOnePassAndEndsForGood) {
    app().tutorialIndex = 1;
    open<NpcStartMsgLayer>()->NpcStartMsgLayerLayer({"블록 맞추기"}, 0);
    runFor(3.1);
    screenshot("match_demo");
    // 17.4 seconds after the opening all four special pieces are out and the button is still
    // invisible; 0.4 seconds later it has begun to show.
    runFor(14.3);
    for (const char* special : {"10003_2.png", "10001_3.png", "10002_4.png", "10000.png"})
        EXPECT_TRUE(findSprite(special)) << special;
    EXPECT_EQ(find<Menu>()->opacity(), 0);
    EXPECT_EQ(find<Skeleton>(), nullptr);

    runFor(0.4);
    EXPECT_GT(find<Menu>()->opacity(), 0);
    tap({160, 70});
    // Three seconds after the tap no block may be back, so the demo must not start another pass.
    runFor(3);
    EXPECT_FALSE(findSprite("10001.png"));
    EXPECT_THAT(posted, ElementsAre("NpcStartMsgLayer 1"));
}

TEST_F(Story, HalfOfEachTutorialBurstRisesAboveTheDimAndBlocksCoverThoseLaidOutBefore) {
    using testing::Each, testing::Gt, testing::Lt, testing::SizeIs;
    app().tutorialIndex = 1;
    NpcStartMsgLayer* overlay = open<NpcStartMsgLayer>();
    overlay->NpcStartMsgLayerLayer({"블록 맞추기"}, 0);
    // Looks at direct children only, so that the sprays on the dim and those on the overlay are
    // counted apart.
    const auto sprays = [](const Node* node) {
        std::vector<ParticleSystem*> found;
        for (Node* child : node->children()) {
            if (auto* spray = dynamic_cast<ParticleSystem*>(child)) found.push_back(spray);
        }
        return found;
    };
    // Positions in the list of sprites stand for drawing order: a higher one is drawn later and
    // covers the lower ones.
    const auto drawingPlaces = [](std::string_view picture) {
        const auto drawn = findAll<Sprite>();
        std::vector<std::ptrdiff_t> places;
        for (auto at = drawn.begin(); at != drawn.end(); ++at) {
            if ((*at)->pictureName() == picture) places.push_back(at - drawn.begin());
        }
        return places;
    };

    runFor(2 + 1.55);  // just after three in a row: three bursts
    const Node* dim = findSprite("dark_bg.png");
    // The z-orders compared below belong to children of one parent, which this makes sure of.
    ASSERT_EQ(dim->parent(), overlay);
    EXPECT_THAT(sprays(dim), SizeIs(3));
    const auto risen = sprays(overlay);
    // Three bursts with three sprays each: one on the dim and two on the overlay, one of those two
    // limited to 10 particles.
    ASSERT_THAT(risen, SizeIs(6));
    EXPECT_EQ(std::ranges::count(risen, 10, [](ParticleSystem* spray) { return spray->recipe().maxParticles; }), 3);
    for (const ParticleSystem* spray : risen) EXPECT_GT(spray->zOrder(), dim->zOrder());

    runFor(3);  // the row clearer has just formed over the column that slid under it
    EXPECT_THAT(drawingPlaces("10003.png"), Each(Lt(drawingPlaces("10003_2.png").at(0))));
    runFor(9);  // and the colour bomb beneath the four that slide into it
    // Each() also holds for an empty list, so the count is checked before the order.
    EXPECT_THAT(drawingPlaces("10001.png"), SizeIs(4));
    EXPECT_THAT(drawingPlaces("10001.png"), Each(Gt(drawingPlaces("10000.png").at(0))));
}

TEST_F(Story, APressInMidDemoTakesItsBlocksAtOnceAndLetsItsSparksFade) {
    app().tutorialIndex = 1;
    open<NpcStartMsgLayer>()->NpcStartMsgLayerLayer({"블록 맞추기"}, 0);
    runFor(2 + 4.6);  // just after the four in a column
    // Proves that the merged block is there before the tap, so that its absence one frame later
    // means something.
    ASSERT_TRUE(findSprite("10003_2.png"));
    screenshot("match_demo_merge");
    tap({160, 70});
    step();
    for (const char* block : {"10001.png", "10002.png", "10003.png", "10003_2.png"}) {
        EXPECT_FALSE(findSprite(block)) << block;
    }
    EXPECT_FALSE(findAll<ParticleSystem>().empty());
}

}  // namespace
}  // namespace veloria
