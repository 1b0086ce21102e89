// The scene's life: set-up, notifications, the pause, the score and the way back to the world map.

#include "game/play/PlayLayer.h"

#include "game/app/FatalPopup.h"
#include "game/app/GameApp.h"
#include "game/app/SoundSwitches.h"
#include "game/app/VolumeFade.h"
#include "game/net/DailyBonus.h"
#include "game/net/HeartClock.h"
#include "game/play/PauseLayer.h"
#include "game/play/PlayEffects.h"
#include "game/stage/NpcStartMsgLayer.h"

namespace veloria {
namespace {

constexpr float kMusicVolume = 0.4;

}  // namespace

Scene* PlayLayer::createScene() {
    Scene* scene = make<Scene>("PlayScene");
    scene->add(make<PlayLayer>(), {.tag = kPlayLayerTag})->init();
    return scene;
}

// The callbacks hold `this` while the layer is still being built, so the members must only store
// them here, not call them.
PlayLayer::PlayLayer()
    : hud(*this),
      itemBar(
          *this, [this] { touchOption(); }, [this](int item) { touchItem(item); }) {}

void PlayLayer::init() {
    listenForKeys({.pressed = [this](Key key) {
        // The back key takes the same path as the pause button, with the same conditions.
        if (key == Key::Back) touchOption();
    }});
    startMusic();
    observeNotifications();
    schedule(&PlayLayer::Echo_Tick, 1);
    schedule(&PlayLayer::_heart_Tick, 1);
    initBoard();
    goNPCMent();
}

void PlayLayer::startMusic() {
    // The volume drops to 0 before the track starts, so that the fade begins from silence. With
    // the music switched off the track still starts, but no fade raises it.
    audio().setMusicVolume(0);
    applyEffectsSwitch();
    audio().playMusic(soundFile("ingame_bgm"));
    if (app().musicOn) run(MusicFade::create(2, kMusicVolume, false), kMusicFadeTag);
}

void PlayLayer::observeNotifications() {
    using namespace notification;
    observeSignal(this, kResumeGameCall, [this] { reloadKakaoUserData(this, ResumedScene::Play); });
    observeSignal(this, kPausePlayLayerCall, [this] {
        // This asks for less than touchOption does: neither a running shuffle nor a locked board
        // holds this pause back, and no button sound is played.
        if (mayPause()) openPause();
    });
    observeSignal(this, kConnectInternetErrorPlayLayerCall, [this] { ConnectInternetError(); });
    observeSignal(this, kBuyItemCall, [this] { changeItemMenuReset(); });
    observeSignal(
        this, kPlayLayerreOpenCrystalLayerCall, [this] { openCrystalShop(PopupEntryMode::DropFromItemShop); },
        kReopenDropping);
    observe(kPlayLayerUISoundCall, [this] { melody.EchoUiSound(); });
    observe(kNpcStartMsgLayer, [this](int payload) { doNpcStartMsgLayer(payload); });
    observe(kPlayLayerChargeCrystalLayerCall, [this](int code) { doPlayLayerChargeCrystalLayerCall(code); });
    observe(kBuyItemLayerCall, [this](int code) { doBuyItemLayerCall(code); });
    observe(kPauseLayer, [this](int payload) { doPauseLayer(payload); });
    observe(kPauseLayerReplaceMainLayer, [this] {
        // pauseFlg stays set on this path, so mayPause keeps refusing pauses and hammers while the
        // stage is being left.
        removeChild(popup::kPause.tag);
        giveUp();
    });
}

void PlayLayer::_heart_Tick() { tickHeartClock(); }

void PlayLayer::ConnectInternetError() { showFatalPopup(this); }

void PlayLayer::showStartMessage(const StageMessage& message) {
    add(NpcStartMsgLayer::create(), popup::kStartMessage)->NpcStartMsgLayerLayer({message.text}, message.npcIndex);
}

void PlayLayer::doNpcStartMsgLayer(int payload) {
    // Whatever the payload, the help appears and npcMsgFlg falls, without which mayPause would go
    // on refusing.
    if (payload == kExitClosed) removeChild(popup::kStartMessage.tag);
    hud.showTutorialHelp();
    npcMsgFlg = false;
}

/// Never under a shop: the store sends the game to the background in mid-purchase, and a pause can end the stage.
bool PlayLayer::mayPause() const {
    // mayUseItems builds on this check, so a condition added here closes the hammers as well.
    return gameStartFlg && !gameEndFlg && !gameOverFlg && !pauseFlg && !npcMsgFlg && !itemModeFlg && !itemRequestFlg &&
           !isShopOpen();
}

void PlayLayer::touchOption() {
    if (!mayPause() || shuffleIngFlg || !touchEnableFlg || child(popup::kPause.tag)) return;
    melody.EchoUiSound();
    openPause();
}

void PlayLayer::openPause() {
    finishMusicFade(*this, kMusicVolume);
    add(PauseLayer::create(), popup::kPause)->PauseLayerLayer();
    // From here mayPause is false until doPauseLayer clears the flag.
    pauseFlg = true;
}

void PlayLayer::doPauseLayer(int payload) {
    if (payload == kExitClosed) removeChild(popup::kPause.tag);
    pauseFlg = false;
}

/// A change of the score earns one star at most; the next one waits for the next change.
void PlayLayer::AddScoreLabel() {
    hud.showScore(score);
    // With the last star lit there is no further threshold to look up.
    if (starCount == kStarsPerStage) return;
    const int threshold = starScore[starCount];
    if (score >= threshold) {
        // The old count is the index of the star to light, and the raised one goes into the
        // record. With one star and a score of 5200 against a second threshold of 5000, star 1 is
        // lit and 2 are recorded.
        hud.lightStar(starCount++);
        return keepClearSoFar();
    }
    // The bar measures the whole score against the next threshold, not the part since the last
    // star: 1500 of 2000 gives 75. The float factor keeps the division from dropping its fraction.
    hud.fillStarBar(starCount, 100.f * score / threshold);
}

void PlayLayer::matchingScore(Vec2 position, int points, int type) {
    (type == kBonusScoreType ? floatBonusPoints : floatMatchPoints)(*this, position, points);
}

// `to` is unscheduled as well, so a tick that is already running starts afresh with the new
// interval instead of being scheduled twice.
void PlayLayer::handOver(Tick from, Tick to, float interval) {
    unschedule(from);
    unschedule(to);
    schedule(to, interval);
}

/// The blocks of a shuffle that gave up may hold a run which nothing will ever remove.
bool PlayLayer::runIsWaiting() const { return !shuffleIngFlg && checkMatching(); }

void PlayLayer::giveUp() {
    // Must fall before the record is made, so that a stage given up is reported with clearType 0.
    clearFlg = false;
    saveGameResultData();
}

void PlayLayer::saveGameResultData() {
    // The first call wins. `leaving` also stops updateMission and keepClearSoFar, so no interim
    // record follows the final one from there.
    if (std::exchange(leaving, true)) return;
    app().nextStage = app().playStage + 1;
    // Recorded before the change of scene begins, so the result does not depend on the second that
    // passes until then.
    app().pendingResults.record(resultRecord());
    replaceRankingScene();
}

/// The final record is seconds away after a clear, behind the banner and bonus time, and the game may end meanwhile.
void PlayLayer::keepClearSoFar() {
    // Does nothing before the mission is cleared, so a star earned earlier reaches a record only
    // with a later one.
    if (clearFlg && !leaving) app().pendingResults.record(resultRecord());
}

// A snapshot of the current state: a record made at the clear may hold a lower score and fewer
// stars than the one made on leaving.
PlayResultRecord PlayLayer::resultRecord() const {
    const GameApp& game = app();
    return {.accountSeq = game.accountSeq,
            .playSessionToken = game.sessionToken,
            .playToken = game.playToken,
            .resultScore = score,
            .stageNum = game.playStage,
            .resultStar = starCount,
            .clearType = clearFlg ? 1 : 0,
            .mapData = game.levelDataResponse};
}

void PlayLayer::replaceRankingScene() {
    // Has to come first, since it stops every action and timer of the layer and would also cancel
    // the fade and the tick started below.
    removeScene();
    if (app().musicOn) {
        run(MusicFade::create(0.5, 0, true));
    } else {
        audio().setMusicVolume(0);
    }
    // The wait of 1 s leaves the fade of 0.5 s time to finish before the scene is replaced.
    scheduleOnce(&PlayLayer::replaceRankingSceneTick, 1);
}

void PlayLayer::replaceRankingSceneTick() { director().replaceScene(app().scenes.world()); }

// Silences the layer but leaves it on the screen: actions, timers and observers go, while the
// scene itself stays until replaceRankingSceneTick.
void PlayLayer::removeScene() {
    stopAllActions();
    unscheduleAll();
    notifications().removeObservers(static_cast<Node*>(this));
}

}  // namespace veloria
