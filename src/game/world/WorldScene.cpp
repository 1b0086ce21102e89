#include "game/world/WorldScene.h"

#include "game/app/FatalPopup.h"
#include "game/app/GameApp.h"
#include "game/app/MultiFunc.h"
#include "game/app/VolumeFade.h"
#include "game/net/DailyBonus.h"
#include "game/net/ServerRequest.h"
#include "game/world/Decor.h"

namespace veloria {

Scene* WorldScene::createScene() {
    Scene* scene = make<Scene>("WorldScene");
    scene->add(make<WorldScene>(), {.tag = kWorldLayerTag});
    return scene;
}

WorldScene::WorldScene() {
    listenForKeys({.released = [this](Key key) { onKeyPressed(key); }});
    observeNotifications();
    audio().setMusicVolume(0);
    if (app().pendingResults.waiting()) {
        awaitResult();
    } else {
        setWorld();
    }
}

void WorldScene::onExit() {
    if (!keepTexturesOnExit) releaseScenery(layout);
}

void WorldScene::observeNotifications() {
    using namespace notification;
    observe(kWorldMapUISoundCall, [this] { melody.EchoUiSound(); });
    observeSignal(this, kResumeGameCall, [this] { reloadKakaoUserData(this, ResumedScene::WorldMap); });
    observeSignal(this, kConnectInternetErrorWorldLayerCall, [this] { ConnectInternetError(); });
    observeSignal(this, kKaKaoLogOutCall, [this] { doKaKaoLogOutCall(); });

    observe(kResultLayerExit, [this](int payload) { doResultLayerExit(payload != 0); });
    observeSignal(this, kResultLayerRetry, [this] { doResultLayerRetry(TopPopup::HeartShop); });
    observeSignal(this, kResultLayerRetryCrystal, [this] { doResultLayerRetry(TopPopup::CrystalShop); });
    observeSignal(this, kResultLayerRetryStar, [this] { doResultLayerRetry(TopPopup::StarRanking); });
    observeSignal(this, kResultLayerStartGameCall, [this] { doResultLayerStartGameCall(); });
    observeSignal(this, kCutSceneClear, [this] { doCutSceneClear(); });
}

void WorldScene::onKeyPressed(Key key) {
    using namespace popup;
    if (key != Key::Back || child(map_tag::kCover)) return;
    for (const PopupTag open :
         {kStory, kReady, kCrystalShop, kHeartShop, kResult, kStartCutScene, kClearCutScene, kStarRanking,
          kSpecialStageFound, kAlbum, kGiftHeart, kInvite, kMailBox, kSetup, kWorldStrip, kAskHeart}) {
        if (child(open.tag)) return;  // it has taken the key itself
    }
    MultiFunc::exit_back_buttion_touch_android();
}

void WorldScene::request(ServerRequest call, std::function<void(const Reply&)> onReply) {
    const auto fail = [this] { ConnectInternetError(); };
    sendRequest(this, std::move(call), {.onReply = std::move(onReply), .onUnreadable = fail, .onGiveUp = fail});
}

void WorldScene::ConnectInternetError() { showFatalPopup(this); }

void WorldScene::fadeMusic(float seconds, float volume) {
    stopAction(kMusicFadeTag);
    if (!app().musicOn) return audio().setMusicVolume(0);
    run(MusicFade::create(seconds, volume, volume == 0), kMusicFadeTag);
}

void WorldScene::stopAmbience() {
    if (const auto sound = std::exchange(ambienceSoundId, std::nullopt)) audio().stopEffect(*sound);
}

void WorldScene::firstReplaceScene() {
    notifications().removeObservers(this);
    stopAllActions();
    unscheduleAll();
    stopAmbience();
}

void WorldScene::doKaKaoLogOutCall() {
    firstReplaceScene();
    audio().stopMusic();
    director().replaceScene(app().scenes.title(), Transition::fade(0.5f));
}

void WorldScene::leaveForPlay(float crossFadeSeconds) {
    if (container) app().savedMapPosition = container->position();
    firstReplaceScene();
    director().replaceScene(app().scenes.play(), Transition::crossFade(crossFadeSeconds));
}

}  // namespace veloria
