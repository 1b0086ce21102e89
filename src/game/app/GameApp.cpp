/*
 * Carries the application through its life: launch, trips to the background and back, and the
 * calls between game and Java host. Launch opens the stores, sets up the screen, settles the
 * player's identity and only then shows the title scene. The state it fills is inherited from
 * GameState, and other code reaches it through app(). Payloads are encoded and decoded under
 * whichever key and IV that state holds at the time.
 */
#include "game/app/GameApp.h"

#include <cassert>
#include <cstdlib>

#include "game/app/Cipher.h"
#include "game/app/Host.h"
#include "game/app/KakaoProfile.h"
#include "game/app/MultiFunc.h"
#include "game/app/Notifications.h"
#include "game/app/SoundSwitches.h"
#include "game/app/Stores.h"
#include "game/app/Ui.h"

namespace veloria {
namespace {

constexpr float kDesignWidth = 320;
constexpr float kHdFrameWidth = 720;
constexpr float kLaunchMusicVolume = 0.2;

void setUpScreen() {
    const bool hd = director().frameSize().width >= kHdFrameWidth;
    director().setFrameInterval(1 / 60.f);
    director().setDesignWidth(kDesignWidth);
    // The scale is the picture width over the design width: 720 / 320 = 2.25 for the "hd" folder,
    // 360 / 320 = 1.125 for "sd".
    pictures().setContentScale(hd ? 2.25 : 1.125);
    files().setSearchPath(hd ? "hd" : "sd");
}

Vec2 storedViewPosition() {
    const std::vector<StoreRow> rows = runStatement(Store::Device, "select _x, _y from _VIEW where id = '1'");
    // Without a saved row the result is the "no position" marker, not the origin, which is a real
    // place.
    if (rows.empty()) return kNoMapPosition;
    return {std::atof(rows.back()[0].c_str()), std::atof(rows.back()[1].c_str())};
}

}  // namespace

GameApp& app() {
    assert(Application::current());
    // The cast is unchecked, so the current Application has to be a GameApp.
    return static_cast<GameApp&>(*Application::current());
}

GameApp::GameApp(Installation installation, Host& host, SceneFactories scenes)
    : installation(std::move(installation)), host(host), scenes(std::move(scenes)) {
    useInstallationKey();
    // The parameter of the same name has already been moved from, so the member must be read
    // through `this`.
    apiHost = sessionStartHost = this->installation.apiHost;
}

GlContextAttributes GameApp::glContextAttributes() const { return {.alpha = 8, .depth = 24, .stencil = 8}; }

bool GameApp::applicationDidFinishLaunching() {
    // First, because the saved view position and the identity below are read from the device
    // store.
    installStores();
    get_android_syste_os_version_jni();
    loadSystemInfo();
    applyEffectsSwitch();
    audio().setMusicVolume(kLaunchMusicVolume);
    viewPosition = storedViewPosition();
    MultiFunc::notification_cancel_android_popup();

    // The content scale and search path must be set before the sheet is loaded, as they decide
    // which pictures are found and how large they are drawn.
    setUpScreen();
    pictures().loadSheet("gui.plist");
    loadIdentity();
    director().replaceScene(scenes.title());
    return true;
}

/// The first device id that was ever seen stays the user id.
void GameApp::loadIdentity() {
    channelAccessToken = get_imei_jni();
    userId = queryText(Store::Device, "select _TOKEN from _DEVICE where id = '1'").value_or("-1");
    // "0" marks an id not yet assigned. A missing row gives "-1", so nothing is written then. If
    // the host has no device id either, "0" is stored again and the next launch makes another
    // attempt.
    if (userId != "0") return;
    userId = channelAccessToken;
    runStatement(Store::Device, "UPDATE _DEVICE SET _TOKEN = ? WHERE id = 1", {userId});
}

void GameApp::applicationDidEnterBackground() {
    director().stopAnimation();
    post(notification::kPauseGameCall);
    post(notification::kPausePlayLayerCall);
    // The pause calls above go out in any case; only the notification depends on hearts, the push
    // setting and the map.
    if (heartCount >= kFullHearts || !pushOn || !worldMapShown) return;
    // With 2 hearts and 600 s on the timer, 2 more are due after the next one, so the notice is
    // set for 600 + 2 * 1800 = 4200 s, when all five are there.
    const long long heartsAfterNext = kFullHearts - 1LL - heartCount;
    MultiFunc::notification_android_popup(std::to_string(heartTimer + heartsAfterNext * kSecondsPerHeart));
}

void GameApp::applicationWillEnterForeground() {
    director().startAnimation();
    // The player is back, so the full-hearts notice set on leaving is withdrawn.
    MultiFunc::notification_cancel_android_popup();
    post(notification::kResumeGameCall);
    post(notification::kResumeStartSceneCall);
    post(notification::kResumeSetupLayerCall);
}

std::string GameApp::veloriaEncode(std::string_view plain) const { return encodePayload(plain, cipherKey, cipherIv); }

std::string GameApp::veloriaDecode(std::string_view encoded) const {
    return decodePayload(encoded, cipherKey, cipherIv);
}

// Key and IV are replaced together, since text encoded under one pair cannot be read with a mixed
// one.
void GameApp::useInstallationKey() {
    cipherKey = installation.key;
    cipherIv = installation.iv;
}

void GameApp::callback_login_info(std::string_view userJson) {
    if (!worldMapShown) return;
    // Text that does not parse as JSON leaves the profile as it was.
    if (const std::optional<Json> user = Json::parse(userJson)) readKakaoProfile(*user, *this);
}

std::string GameApp::get_android_syste_os_version_jni() {
    return host.ask(JavaClass::Activity, java::kOsVersion).value_or("0");
}

std::string GameApp::get_imei_jni() { return host.ask(JavaClass::Activity, java::kDeviceId).value_or("0"); }

void GameApp::get_device_token_jni(const std::string& account) {
    host.call(JavaClass::Activity, java::kRegisterAccount, {account});
}

void GameApp::KakaoManager_search_url(const std::string& url) { host.call(JavaClass::Activity, java::kOpenUrl, {url}); }

void GameApp::KakaoManager_cafe_url(const std::string& url) {
    host.call(JavaClass::Activity, java::kOpenCommunity, {url});
}

}  // namespace veloria
