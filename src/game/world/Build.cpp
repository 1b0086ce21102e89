// Building the map, once in each scene.
#include "game/app/GameApp.h"
#include "game/app/SoundSwitches.h"
#include "game/net/DailyBonus.h"
#include "game/net/Endpoints.h"
#include "game/net/HeartClock.h"
#include "game/play/MapScreenshot.h"
#include "game/stage/Effects.h"
#include "game/stage/TopBar.h"
#include "game/world/Decor.h"
#include "game/world/FriendMarker.h"
#include "game/world/StageButtons.h"
#include "game/world/WorldScene.h"

namespace veloria {
namespace {

/// By tutorial step.
constexpr std::string_view kHints[] = {
    "화면에 보이는 길을 터치하면 이동할 수 있어요.\n\n붉은색 마법진 안으로 이동하세요!",
    "화면에 반짝이는 타일을 터치해 주세요.\n\n지금부터 모험을 떠나 볼까요!",
    "잘 하셨습니다. 이번에는 2번째 타일을 터치해서\n\n다음 2스테이지로 이동해 볼께요!",
    "지금 이 순간부터가 중요합니다!\n\n지금부터 여신 벨로리아를 찾아서\n떠나는 시련의 모험을 시작합니다.",
};
constexpr TextStyle kHintStyle{.outline = 4, .glow = kWhite};
/// Beyond the prologue's road, so that its monster bars no way there.
constexpr int kPrologueMonsterGroup = 30;

}  // namespace

void WorldScene::setWorld(std::optional<TopPopup> reopen) {
    GameApp& game = app();
    const bool prologue = game.tutorialIndex == kTutorialPrologue;
    // The prologue has a world index of its own outside the clamp. Otherwise a stored index of 0
    // opens world 1, and one past the end opens the last world.
    loadedWorld = worldIndex = prologue ? kPrologue : std::clamp(game.worldOpenIndex, 1, kWorldCount);
    layout = WorldLayout::load(worldIndex);
    if (prologue) game.monsterGroup = kPrologueMonsterGroup;  // until the journey to world 1 sets it to 1
    // Reads worldMapShown as the previous visit left it, so the flag is set only afterwards. It
    // also has to come before addContainer, which centres the map on avatarAt.
    placeAvatarOnFocusStage();
    if (!prologue) game.worldMapShown = true;

    observePopups();
    listenForTouches({.began = [this](const Touch& touch) { return onTouchBegan(touch); },
                      .ended = [this](const Touch& touch) { onTouchEnded(touch); }});
    // Creates mapNode, to which the scenery, stage buttons, friend markers and hint are added.
    addContainer();
    addScenery(mapNode, layout);
    addStageButtons(mapNode, layout, worldIndex);
    showFriendImage();
    startSounds();
    addBars();
    // Reading the flag also clears it, so the warp plays once.
    if (std::exchange(game.worldWarpPending, false)) {
        warpIn();  // the hint follows its title card
    } else {
        addHint();
        changeKingAction(Facing::Viewer, AvatarAction::Idle);
    }

    // A pop-up that opens with the map leaves no time for the monster's retreat.
    if (reopen || game.specialStageMode) monsterMoveEndCallback();
    addMonster();
    if (game.isNewDay) showDayCrystalBonus(this, true);
    // Starts after addBars, because each tick refreshes both bars.
    schedule(&WorldScene::_heart_Tick, 1);
    scheduleUpdate();

    // At most one of these follows the build, in this order of precedence; the idle monster is
    // only turned if none of them applies.
    if (reopen) return openFromTopBar(*reopen);
    if (game.specialStageMode) return returnFromSpecialStage();
    if (monsterMoving) return monsterMove();
    changeMonsterDirection(false);
}

void WorldScene::placeAvatarOnFocusStage() {
    GameApp& game = app();
    // A stage that is already set is kept. Otherwise the avatar goes to nextStage if the map has
    // been shown before, and to lastStage on the first showing.
    if (game.currentStage == kNoStage) game.currentStage = game.worldMapShown ? game.nextStage : game.lastStage;
    game.currentStage = worldIndex == kPrologue ? 1 : layout.clampStage(game.currentStage);
    // Target and position start out equal, so the avatar has nowhere to walk yet.
    tapTarget = avatarAt = worldIndex == kPrologue ? layout.fallbackStart : layout.stageStart(game.currentStage);
}

void WorldScene::addContainer() {
    Size size = layout.contentSize;
    if (size.width > screenWidth()) size.height = screenHeight();  // such a world scrolls sideways only
    container = add(PanZoomLayer::create(), {.z = map_z::kContainer, .tag = map_tag::kContainer});
    // The container's origin lies in the middle of the map, so the bounds and mapNode both begin
    // half a map to the left and below it.
    container->SetPanBoundsRect({-size.center(), size});
    mapNode = container->add(Node::create(), {.at = -size.center(), .z = 1, .tag = map_tag::kMap});
    mapNode->setContentSize(size);
    if (worldIndex == kPrologue) container->tutorialmode();

    // A map point p appears at container position + p - size.center(); solving for the screen's
    // centre gives this sum. With a 320 by 480 screen, a 320 by 1000 map and the avatar at (100,
    // 200), the container goes to (160 + 160 - 100, 240 + 500 - 200) = (220, 540).
    const Vec2 onAvatar = screenCenter() + size.center() - layout[avatarAt].position;
    container->setPosition(app().savedMapPosition == kNoMapPosition ? onAvatar : app().savedMapPosition);
    container->ready();
}

void WorldScene::startSounds() {
    // Both run even when switched off, at volume 0, so that the settings can bring them in.
    applyEffectsSwitch();
    if (!layout.ambienceFile.empty()) ambienceSoundId = audio().playEffect(layout.ambienceFile, true);
    audio().playMusic(layout.musicFile);
    fadeMusic(5, kMenuMusicVolume);
}

void WorldScene::addHint() {
    const int step = app().tutorialIndex;
    // Hints belong to the prologue and world 1. The bounds on step also keep it a valid index into
    // kHints, so each step below kTutorialDone needs a text there.
    if (worldIndex > 1 || step < 0 || step >= kTutorialDone || mapNode->child(map_tag::kHint)) return;
    Label* hint = label(kHints[step], 12, kHintStyle);
    const bool prologue = step == kTutorialPrologue;
    mapNode->add(hint, {.at = prologue ? Vec2{160, 360} : Vec2{180, 200},
                        .z = prologue ? map_z::kPrologueHint : map_z::kHint,
                        .tag = map_tag::kHint,
                        .opacity = 0});
    // The farewell is the one hint that goes away by itself and ends the tutorial; the earlier
    // ones blink.
    if (step != kTutorialFarewell) return blinkHint(hint);
    hint->run(sequence(fadeInAfter(0.1, 0.5), fadeOutAndRemove(2, 6)));
    changeTutorialIndex(kTutorialDone);
}

void WorldScene::changeTutorialIndex(int index) {
    // Takes effect at once, without waiting for the server. A refusal changes nothing here, and
    // only a request that is given up brings up the connection error.
    app().tutorialIndex = index;
    sendRequest(this, api::changeTutorial(index),
                {.onGiveUp = [this] { ConnectInternetError(); }, .onRefused = [](const Reply&) {}});
}

void WorldScene::showFriendImage() {
    for (const FriendRecord& person : app().friends) {
        const int stage = person.lastClearStage;
        // Leaves out the player's own row, which is in the same table, and friends whose last
        // stage has no place in this world.
        if (person.userId == app().userId || stage <= layout.firstButton || stage > layout.gateButton()) continue;
        FriendMarker* marker = FriendMarker::create(person);
        if (!marker) continue;
        const int tag = map_tag::kFriendMarker + stage;
        // The tag is made from the stage, so each stage shows one marker: a later friend in the
        // table replaces an earlier one. A friend without a marker was skipped above and replaces
        // nobody.
        mapNode->removeChild(tag);
        mapNode->add(marker,
                     {.at = layout.buttonPosition(stage - 1) + Vec2{0, 17}, .z = map_z::kFriendMarker, .tag = tag});
        marker->conceal();
        if (stage == app().currentStage) {
            // The marker at the player's own stage stays concealed, and its tag is kept so that it
            // can be found later.
            fadedFriendPictureTag = tag;
        } else {
            marker->fade(kOpaque, 0.3f, 0.9f);
        }
    }
}

void WorldScene::returnFromSpecialStage() {
    // Lays the last screenshot over the scene and fades it out while the album is opened.
    add(lastScreenshot(), {.z = map_z::kAlbumReturn})->run(fadeOutAndRemove(0.5, 0.2));
    openFromTopBar(TopPopup::Album);
    app().specialStageMode = false;
}

void WorldScene::_heart_Tick() {
    melody.Echo_Tick();
    registerPushTokenOnce();
    // The clock is advanced before the hearts are refreshed, so that the top bar draws this
    // second's state and not the last one's.
    tickHeartClock();
    topBar->refreshHearts();
    topBar->refreshCrystals();
    // The badge is polled here, so code that changes the mail count need not tell the bar.
    bottomBar->refreshMailBadge();
}

}  // namespace veloria
