/*
 * Puts the title on screen and leads from the launch to the world scene. The constructor resets
 * the shared session and shows a logo for 1.5 s; then the art is built and the configuration is
 * fetched, on a first launch only after a slow scroll. The preload that follows the requests comes
 * back here to light the moon and offer the start button, whose press darkens the screen and
 * replaces the scene. The art's pointers stay null until the logo's time is up, so nothing may
 * touch them earlier.
 */
#include "game/title/StartScene.h"

#include <cstdlib>

#include "game/app/GameApp.h"
#include "game/app/MultiFunc.h"
#include "game/app/SoundSwitches.h"
#include "game/app/Stores.h"
#include "game/app/Text.h"
#include "game/app/VolumeFade.h"
#include "game/stage/Effects.h"

namespace veloria {
namespace {

// Drawn from low to high: the art, the shooting stars, the start button, the loading nodes, and
// the dark cover over them all.
constexpr int kArtZ = 4;
constexpr int kShootingStarsZ = 5;
constexpr int kStartZ = 20;
constexpr int kLoadingZ = 30;
constexpr int kCoverZ = 1000;

// Children of the background, the start menu and its button.
constexpr int kLogoTag = 10;
constexpr int kGreyMoonTag = 11;
constexpr int kLitMoonTag = 12;
constexpr int kStartButtonTag = 1;
constexpr int kRingTag = 17;

constexpr int kPressedOpacity = 120;

void startMusic() {
    // The switches come first, so that the music starts under the player's settings.
    applyMusicSwitch();
    applyEffectsSwitch();
    audio().playMusic(soundFile("intro"));
}

void updateFirstAppInstall() { runStatement(Store::Device, "UPDATE _DEVICE SET _RUN_FLG = '1' WHERE id = 1"); }

/// Whether this is the first run after installation; no later one will be.
bool checkFirstAppInstall() {
    const auto runFlag = queryText(Store::Device, "select _RUN_FLG from _DEVICE WHERE id = 1");
    if (leadingNumber(runFlag.value_or("")) != 0) return false;
    // Set before the scroll is shown, so once it is written, a first run that is broken off does
    // not count as first again.
    updateFirstAppInstall();
    return true;
}

}  // namespace

Scene* StartScene::createScene() {
    Scene* scene = make<Scene>("StartScene");
    scene->add(make<StartScene>(), {.tag = kTitleLayerTag});
    return scene;
}

StartScene::StartScene() {
    // With a fixed seed, drand48 and its relatives give the same sequence after each entry to the
    // title.
    srand48(0);
    listenForKeys({.pressed = [](Key key) {
        if (key == Key::Back) MultiFunc::exit_back_buttion_touch_android();
    }});
    startMusic();

    app().resetSession();
    // The stored guest token is sealed under this key; with the last session's it would be taken for absent.
    app().useInstallationKey();
    app().firstLaunch = checkFirstAppInstall();

    // Made this early because the loading steps use these nodes without checking for null.
    addLoadingNodes();
    // The callback comes before the removal, so the art is in place when the logo goes.
    add(sprite("png/kakao.png"), {.at = screenCenter(), .z = kArtZ})
        ->run(sequence(after(1.5, [this] { kakaoLogoEndCallback(); }), removeSelf()));
    add(attachedParticles("shooting_star_ptc.plist"), {.at = {screenWidth(), screenHeight()}, .z = kShootingStarsZ});
}

void StartScene::addLoadingNodes() {
    const Vec2 center = screenCenter();
    loadingSpinner = add(spinner(), {.at = center - Vec2{0, 90},
                                     .z = kLoadingZ,
                                     .tag = kSpinnerTag,
                                     .scale = 0.5,
                                     .opacity = 150,
                                     .visible = false});
    loadingLabel =
        add(label("Loading..", 10), {.at = {center.x, 40}, .z = kLoadingZ, .tag = kLoadingLabelTag, .visible = false});
    completionLabel =
        add(label("로딩을 완료하였습니다. 시작 버튼을 터치해 주세요.", 10),
            {.at = {center.x, 30}, .z = kStartZ, .tag = kCompletionLabelTag, .opacity = 0, .visible = false});
}

// A first launch fades the art in for 2 s and then scrolls it; a later one puts art and logo
// straight into their final state. Both ways end in downConfigJson, without which the log-in would
// never start.
void StartScene::kakaoLogoEndCallback() {
    buildTitleArt();
    if (app().firstLaunch) return background->run(sequence(fadeIn(2), call([this] { startTitleScroll(); })));
    background->place({.at = {background->x(), background->height()}, .opacity = kOpaque});
    titleLogo->setOpacity(kOpaque);
    downConfigJson();
}

/// The art is two screens high. It starts with its upper half in view; the logo and the moon are in the lower.
void StartScene::buildTitleArt() {
    background = add(sprite("png/title_bg.png"), {.z = kArtZ, .tag = kBackgroundTag, .anchor = {0.5, 1}, .opacity = 0});
    const auto [width, height] = background->contentSize();
    // The anchor is the middle of the top edge. With a screen 480 high and art of 960, y is 480:
    // the top edges meet and the lower half hangs below the screen.
    background->setPosition({screenCenter().x, height - screenHeight()});
    // The middle of each half: 720 and 240 in the same example.
    for (const float y : {height - screenHeight() / 2, screenHeight() / 2}) {
        background->add(attachedParticles("title_bg_ptc.plist"), {.at = {width / 2, y}, .z = kArtZ});
    }

    titleLogo = background->add(sprite("png/title_veloria.png"), {.z = 1, .tag = kLogoTag, .opacity = 50});
    // At rest the art's bottom edge lies on the screen's, so heights within the art are then
    // heights on the screen.
    titleLogo->setPosition({width / 2, screenHeight() - titleLogo->height() - 50});
    // Both moons get the same place, flush with the art's right edge, so that lightMoon can fade
    // one into the other.
    const auto addMoon = [this](std::string_view picture, int tag, int opacity) {
        const Vec2 at{background->width(), titleLogo->y() - 18};
        return background->add(sprite(picture), {.at = at, .z = 1, .tag = tag, .anchor = {1, 0.5}, .opacity = opacity});
    };
    greyMoon = addMoon("png/title_moon_gray.png", kGreyMoonTag, kOpaque);
    litMoon = addMoon("png/title_moon.png", kLitMoonTag, 0);
}

// Raises the top edge to the art's full height, from 480 to 960 in the example above, which brings
// the lower half into view. The download waits for the end of the move, so no loading display runs
// during it.
void StartScene::startTitleScroll() {
    const Vec2 rest{background->x(), background->height()};
    background->run(sequence(easeInOut(moveTo(6, rest), 2), call([this] { downConfigJson(); })));
    titleLogo->run(fadeInAfter(4, 3));
}

void StartScene::lightMoon() {
    greyMoon->run(fadeOut(0.5));
    litMoon->run(fadeIn(2));
}

void StartScene::createStartBtn() {
    auto* menu = add(Menu::create(), {.z = kStartZ, .tag = kStartMenuTag});
    const auto start = [this] { createStartBtnCallBack(); };
    auto* item = menu->add(button("title_start_btn.png", start, kPressedOpacity),
                           {.at = {screenCenter().x, 80}, .tag = kStartButtonTag, .opacity = 0});
    item->run(fadeIn(1));
    auto* ring = item->add(sprite("title_start_btn_ring.png"),
                           {.at = item->contentCenter(), .z = 1, .tag = kRingTag, .opacity = 0});
    // The ring stays transparent while the button fades in. It runs this action itself, so the
    // captured pointer is valid when the pulse begins.
    ring->run(after(1, [ring] { pulse(ring, {1.35, 1.35}); }));
}

void StartScene::createStartBtnCallBack() {
    // First of all, so that a second press cannot schedule another change of scene.
    child<Menu>(kStartMenuTag)->setEnabled(false);
    audio().playEffect(soundFile("UIComButton_15"));
    loadingLabel->setText("아침이 밝는 중..");
    // Leaves room for the cover's 1.5 s and the music's 1.9 s to finish before the scene changes.
    scheduleOnce(&StartScene::run_mainlayer_Tick, 2);
    add(sprite("all_dark_bg.png"), {.at = screenCenter(), .z = kCoverZ, .opacity = 0})->run(fadeIn(1.5));
    if (app().musicOn) {
        run(MusicFade::create(1.9, 0, true));
    } else {
        audio().setMusicVolume(0);
    }
}

void StartScene::run_mainlayer_Tick() { director().replaceScene(app().scenes.world(), Transition::fade(2)); }

}  // namespace veloria
