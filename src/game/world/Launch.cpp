// From a chosen stage to the play scene.
#include "game/app/GameApp.h"
#include "game/net/Endpoints.h"
#include "game/play/MapScreenshot.h"
#include "game/stage/CutScene.h"
#include "game/stage/ReadyLayer.h"
#include "game/world/WorldScene.h"

namespace veloria {
namespace {

constexpr Vec2 kSpotlightOffset{0, 4};

// The backdrop is a child of the ready card, placed behind its content, and so moves and goes with
// it.
void addSpaceBackdrop(Node* ready) {
    Sprite* space = ready->add(
        sprite("png/space_bg.png"),
        {.at = ready->contentCenter(), .z = -1, .tag = ReadyLayer::kSpaceBackgroundTag, .scale = 1.2, .opacity = 0});
    space->run(fadeInAfter(0.2, 0.5));
    space->add(attachedParticles("sp_stage_bg_ptc.plist"), {.at = space->contentCenter(), .z = 3});
}

}  // namespace

// Buttons count from 0 and stages from 1: button 4 opens stage 5. On the special-stage map there
// is no gate to check and no heroine to turn, so the request follows directly.
void WorldScene::selectStageBtn(int button) {
    selectedStage = button + 1;
    if (app().tutorialIndex < kTutorialFarewell) mapNode->removeChild(map_tag::kHint);
    if (!app().specialStageMode) {
        // Leaves before the lock and the request, as the gate has a poem and no level to load.
        if (button == layout.gateButton()) return showWorldEndPoem();
        coverFriendAt(selectedStage);
        setLocked(true);
        changeKingAction(Facing::Viewer, AvatarAction::Stand);
    }
    request(api::selectLevelData(selectedStage),
            [this](const Reply& reply) { SelectMapData_HttpRequestCompleted(reply); });
}

void WorldScene::SelectMapData_HttpRequestCompleted(const Reply& reply) {
    if (!takeLevelData(reply.received)) return ConnectInternetError();
    runReadyLayer();
}

bool WorldScene::takeLevelData(const std::string& received) {
    // Text that does not parse is handed on as an empty Json, which leaves the verdict to
    // readLevelData.
    std::optional<LevelData> data = readLevelData(Json::parse(app().veloriaDecode(received)).value_or(Json{}));
    if (!data) return false;
    // Nothing is stored until the data has been accepted, so a failed reply leaves the previous
    // level and its document in place.
    level = std::move(*data);
    app().stageDocument = level.document;
    app().levelDataResponse = received;
    return true;
}

void WorldScene::runReadyLayer() {
    // insert() both asks and records whether the scene was seen. On the first call for a stage it
    // succeeds and the cut scene plays; when doCutSceneStart calls again it fails, and the ready
    // card follows. Stages without an opening are not recorded.
    if (!level.opening.empty() && app().startCutSceneSeen.insert(selectedStage).second) {
        savedGuiCollapsed = false;
        add(CutScene::create(), popup::kStartCutScene)->LayerCutScene(level.opening, false);
        return GUI_SHOW(false, false, false);
    }
    ReadyLayer* ready = add(ReadyLayer::create(), popup::kReady);
    ready->setPosition({0, 5});
    ready->ReadyLayerLayer(selectedStage, level.goal);
    // A special stage leaves currentStage as it is and gets no spotlight.
    if (app().specialStageMode) return addSpaceBackdrop(ready);
    app().currentStage = selectedStage;
    addSpotlight();
    lockMap();
}

void WorldScene::doCutSceneStart() {
    removeChild(popup::kStartCutScene.tag);
    runReadyLayer();
}

void WorldScene::addSpotlight() {
    const Vec2 feet = avatar->position();
    Sprite* disc = mapNode->add(sprite("png/stage_layer_bg2.png"), {.at = feet + kSpotlightOffset,
                                                                    .z = map_z::kSpotlight,
                                                                    .tag = map_tag::kSpotlight,
                                                                    .scale = 0.01,
                                                                    .opacity = 0});
    // Three sequences run side by side on the disc. The sparkle comes at 0.6 seconds and the disc
    // moves until 1.6; its opacity rises from 0.7 to 1.2; it grows to scale 2 by 1.7 and to 50 by
    // 2.2.
    disc->run(sequence(delay(0.5), fadeTo(0, 80), after(0.1, [this] { OpenStageCallback(); }),
                       easeOut(moveBy(0.3, {0, -10}), 2), easeIn(moveTo(0.7, feet), 2)));
    disc->run(sequence(delay(0.7), fadeTo(0.5, 220)));
    disc->run(sequence(delay(0.7), easeIn(scaleTo(1, 2), 4), scaleTo(0.5, 50)));
}

void WorldScene::OpenStageCallback() {
    playSound("open_stage");
    mapNode->add(attachedParticles("player_ptc.plist"),
                 {.at = avatar->position() + kSpotlightOffset, .z = map_z::kSpotlightSparkle});
}

void WorldScene::doReadyBGLayer() {
    Node* spotlight = mapNode->child(map_tag::kSpotlight);
    // There is none after a special stage's card, for example.
    if (!spotlight) return;
    spotlight->setTag(kNoTag);  // the next one may come before this one has gone
    spotlight->run(fadeOutAndRemove(0.5, 0.5));
}

void WorldScene::doReadyLayerStartGameCall() {
    // On a special stage the card is not removed here.
    if (!app().specialStageMode) removeChild(popup::kReady.tag);
    run(call([this] { screenShotAndBlurAndSpritePostCallBack(); }));
}

void WorldScene::screenShotAndBlurAndSpritePostCallBack() {
    director().saveScreenshot(screenshotPath());
    // The change of scene waits two seconds, while the music fades.
    scheduleOnce(&WorldScene::replaceScene_Tick, 2);
    fadeMusic(1, 0);
    stopAmbience();
}

void WorldScene::replaceScene_Tick() {
    audio().stopMusic();
    leaveForPlay(0.2f);
}

}  // namespace veloria
