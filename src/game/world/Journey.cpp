// From world to world: the poem at the exit gate, the flight, and the arrival in the next scene.
#include "game/app/GameApp.h"
#include "game/net/Endpoints.h"
#include "game/world/StageButtons.h"
#include "game/world/WorldScene.h"

namespace veloria {
namespace {

// Used for leaving and for arriving. An arrival starts this far left of its goal: to land at x 200
// she sets out from x -120.
constexpr Vec2 kFlight{320, 0};

/// By world, the prologue first.
constexpr const char* worldEndPoems[] = {
    "\n\n떨리는 가슴이 애처로워\n\n희망을 찾아 떠나려 하네!\n\n\n\n여신님 계신 그곳으로\n\n석양을 등지며 "
    "떠나간다네.\n\n\n\n침묵 보다 뜨거운 열정..!",
    "\n\n검붉은 악보는\n\n어둠 속 거미의 슬픈 흐느낌\n\n\n한 줄기 찬란한 희망은\n\n어둠 속 도돌이표\n\n\n\n\n\n이제는, "
    "이곳을 떠나야 할 때!",
    "\n\n흘러 내려도 떨어져 내려도\n\n이 모든것이 한줄기 희망!\n\n\n\n찬란히 부서졌다가\n\n용솟음치며 "
    "이루는\n\n숨막히는 헌신!\n\n\n\n이제는 이곳을 떠나야 할 때..!",
    "\n\n들뜬 세상도 조용히 조용히\n\n적적한 어둠도 사그락 사그락\n\n\n\n뜯어낼 수 없는 어둠은\n\n마음 속 큰 "
    "공허함!\n\n\n\n이제는 이곳을 떠나야 할 때..!",
    "\n\n사그락 사그락 사그락\n\n눈송이가 조용히 운다\n\n\n\n고요한 눈꽃 눈물은 세월의 침묵\n\n켜켜히 울며 따스한 "
    "눈물만 뚝뚝..\n\n\n\n이제는 이곳을 떠나야 할 때..!",
    "\n\n노을이 저문다\n\n바람이 저문다\n\n발자욱 소리가 저물어 간다\n\n\n\n봄 여름 가을 겨울의 끝으로\n\n노을이 "
    "저물어 간다..\n\n\n\n이제는 이곳을 떠나야 할 때..!",
    "\n\n한숨 섞인 한 줌의 썰물\n\n거친 밀물의 파도 기침..\n\n\n\n푸르다 푸르다 일렁이는 푸름 속\n\n아카시아 향 가득한 "
    "황홀한 모래..\n\n\n\n이제는 이곳을 떠나야 할 때..!",
    "\n\n가벼운 모래는 마음 속 진실들\n\n말하긴 쉽지만 책임은 무겁네..\n\n\n\n푸르게 열리는 하늘을\n\n두 손 모아 "
    "잡으려 한다.\n\n\n하지만, 아직 그럴 수 없다네!\n\n(다음 월드가 곧 업데이트 됩니다)",
};

// The action keeps only a view of the name, so the text must outlive the wait, as a string literal
// does.
ActionPtr soundAfter(float wait, std::string_view sound) {
    return after(wait, [sound] { playSound(sound); });
}

/// Hovers, then gathers speed and leaves to the right.
ActionPtr flyAway() { return sequence(delay(1), jumpBy(2, {}, 1, 2), easeIn(moveBy(3, kFlight), 4)); }

ActionPtr flyIn() { return sequence(delay(0.4), easeOut(moveBy(3, kFlight), 2)); }

Node* addGateSparkle(Node* gate, float below) {
    return gate->add(particles("stage_move_btn_ptc.plist"), {.at = gate->contentCenter() - Vec2{0, below}, .z = -1});
}

}  // namespace

void WorldScene::showWorldEndPoem() {
    if (worldIndex == kPrologue) {
        avatarFacing = Facing::RightDown;
        changeKingAction(avatarFacing, AvatarAction::Idle);
    } else {
        // selectStageBtn has already set selectedStage to the gate's number, one more than its
        // button index.
        app().nextStage = selectedStage;
    }
    showSurprise();
    errorWayStep = 0;
    add(NextStageLayer::create(), popup::kStory)->NextStageLayerLayer({worldEndPoems[worldIndex]});
    lockMap();
}

void WorldScene::doNextStageLayer() {
    removeChild(popup::kStory.tag);
    if (worldIndex == kWorldCount) return unlockMap();  // its poem says that the next world is yet to come
    travelTo(worldIndex + 1);
}

void WorldScene::travelTo(int world) {
    setLocked(true);
    // From here on worldIndex names the destination. The reply handler therefore asks loadedWorld,
    // and not worldIndex, whether she set out from the prologue.
    worldIndex = world;
    scheduleOnce(&WorldScene::showNextStageAniTick, 0.5f);
}

void WorldScene::showNextStageAniTick() {
    removeChild(popup::kWorldStrip.tag);
    replaceAvatar(figure("king_4", 1, "fly", false), avatar->position(), map_z::kFlyingAvatar)->run(flyAway());
    playSound("ufo");
    run(soundAfter(0.95f, "jump_player"));
    // flyAway takes 1 + 2 + 3 = 6 seconds, so the darkening begins while she is still in the last,
    // fastest part of the flight.
    run(after(5.3, [this] { replaceNextScene(); }));

    Sprite* gate = addFlyingGate();
    gate->setOpacity(0);
    // The gate runs the same flight as the avatar, started in the same call, which keeps the
    // distance between the two constant.
    gate->run(together(fadeIn(0.8), flyAway()));
    Node* sparkle = addGateSparkle(gate, 3);
    sparkle->setVisible(false);
    sparkle->run(after(1, [sparkle] { sparkle->setVisible(true); }));
    mapNode->add(attachedParticles("iris.plist"), {.at = avatar->position(), .z = map_z::kTakeOffBurst});
}

// Places the gate relative to the avatar's present position, so the flying figure has to be in
// place first. In warpIn that is the starting point off to the left, not the landing place.
Sprite* WorldScene::addFlyingGate() {
    return mapNode->add(sprite(kGatePicture),
                        {.at = avatar->position() + Vec2{2, 33}, .z = map_z::kFlyingGate, .tag = map_tag::kFlyingGate});
}

void WorldScene::replaceNextScene() {
    fadeMusic(3, 0);
    stopAmbience();
    // The request for the next world waits for the dark: 1.5 seconds of fading and 1.7 more, 3.2
    // in all.
    add(sprite("all_dark_bg.png"), {.at = screenCenter(), .z = map_z::kDarkening, .opacity = 0})
        ->run(sequence(fadeIn(1.5), after(1.7, [this] { replaceNextSceneStartCallback(); })));
}

void WorldScene::replaceNextSceneStartCallback() {
    request(api::openWorld(worldIndex, app().tutorialIndex),
            [this](const Reply& reply) { open_world_HttpRequestCompleted(reply); });
}

void WorldScene::open_world_HttpRequestCompleted(const Reply& reply) {
    const bool fromPrologue = loadedWorld == kPrologue;
    int world = 0;
    // If the reply lists several worlds, the last one counts; if it lists none, world stays 0 and
    // the range check below turns it down. Out of the prologue the way leads to world 1, whatever
    // number the entry holds.
    for (const Json& opened : reply["open_world"].objects()) {
        world = fromPrologue ? 1 : opened["input_open_world_index"].number();
    }
    if (world < 1 || world > kWorldCount) return ConnectInternetError();

    GameApp& game = app();
    // Back from the next world's entry, she arrives at the exit gate and not on the last stage.
    if (game.worldOpenIndex == world + 1 && game.currentStage == kLastStageOfWorld[world]) ++game.currentStage;
    // The game's state has to be complete before createScene(), since the next map is built from
    // there while this one still exists.
    game.worldOpenIndex = world;
    game.worldWarpPending = true;
    game.savedMapPosition = kNoMapPosition;
    firstReplaceScene();
    // The next map is built before this one goes, so it would lose a sheet that the two share.
    keepTexturesOnExit = world == loadedWorld;
    if (fromPrologue) {
        game.tutorialIndex = kTutorialFirstStage;
        game.currentStage = 0;
        // Both groups get the same value because checkMonsterPoint takes a difference between them
        // for a retreat that is due.
        game.monsterGroup = game.monsterTargetGroup = 1;
    }
    director().replaceScene(createScene(), Transition::fade(1));
}

void WorldScene::warpIn() {
    lockMap();
    setBarsVisible(false);
    // Just one value of the draw gives the long landing; the others give the short one.
    const bool longLanding = random_int(0, 4) == 1;
    replaceAvatar(figure("king_4", 1, longLanding ? "fly3" : "fly2", false), layout[avatarAt].position - kFlight,
                  map_z::kFlyingAvatar);
    // flyIn lasts 0.4 + 3 = 3.4 seconds, so the callback comes after about 6.4 seconds for the
    // long landing and 6.1 for the short one. The sound at 5.1 seconds falls before either.
    avatar->run(
        sequence(soundAfter(0, "ufo"), flyIn(), after(longLanding ? 3 : 2.7f, [this] { worldWarpEndCallback(); })));
    avatar->run(soundAfter(5.1f, "jump_player"));

    Sprite* gate = addFlyingGate();
    gate->run(sequence(flyIn(), delay(1.3), together(fadeOut(1), scaleTo(1, 0.9)), removeSelf()));
    // The sparkle goes at 4.7 seconds, just as the gate, after 3.4 seconds of flight and 1.3 of
    // rest, begins to fade.
    addGateSparkle(gate, 4)->run(sequence(delay(4.7), removeSelf()));
}

void WorldScene::worldWarpEndCallback() {
    changeKingAction(Facing::Viewer, AvatarAction::Idle);
    add(NpcLayer::create(), popup::kStory)->NpcLayerLayer({"맵설명"}, NpcLayer::Mode::TitleCard, worldIndex);
}

}  // namespace veloria
