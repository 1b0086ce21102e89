// The operator's configuration file, fetched at every start before the log-in.

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/net/NewHttpRequest.h"
#include "game/title/StartScene.h"

namespace veloria {
namespace {

constexpr std::size_t kMaxLineBytes = 1023;
/// Room for the line that is read several times over; a larger file is no configuration.
constexpr std::size_t kLargestConfigBytes = 4096;
constexpr int kUseClosed = 1;

// Above everything the title has on screen by then, whose highest layer is kLoadingZ at 30.
constexpr int kBackdropZ = 100;
constexpr int kMessageZ = 101;
constexpr int kBackdropTag = 10;
constexpr int kMessageTag = 201;
constexpr int kMenuTag = 202;

std::string configFileName() {
    std::string version(kAppVersion);
    std::ranges::replace(version, '.', '_');
    return version + "_config.json";
}

std::optional<Json> readConfigFile() {
    const std::optional<std::string> text = readFile(files().writablePath(configFileName()));
    if (!text) return std::nullopt;
    // Only the first line counts, up to 1023 bytes. Without a line break find() returns npos, the
    // minimum is 1023, and substr stops at the end of a shorter text. A longer line reaches the
    // parser cut short.
    return parseOrReport(text->substr(0, std::min(text->find('\n'), kMaxLineBytes)));
}

// The texts are read with the present value as fallback; the gift flag has none. This must come
// before startSection, since the session start copies apiHost.
void applyConfig(const Json& config, GameState& state) {
    state.apiHost = config["domain"].text(state.apiHost);
    state.giftEnabled = config["gift_flg"].boolean();
    state.iosReviewUrl = config["ios_review_url"].text(state.iosReviewUrl);
    state.androidReviewUrl = config["android_review_url"].text(state.androidReviewUrl);
    state.iosUpdateUrl = config["ios_update_url"].text(state.iosUpdateUrl);
    state.androidUpdateUrl = config["android_update_url"].text(state.androidUpdateUrl);
}

}  // namespace

// Counts from 0 and tries again at once after a failure, so the pop-up comes after kMaxRetries + 1
// failed downloads.
void StartScene::downConfigJson(int retryCount) {
    const std::string url = "http://" + app().installation.contentHost + "/cdn/config/android/" + configFileName();
    const auto completed = [this, retryCount](const HttpResponsePacketNew& response) {
        if (response.succeed) return scheduleOnce(&StartScene::cdnfile_show_Tick, 0.5);
        if (retryCount < kMaxRetries) return downConfigJson(retryCount + 1);
        showFatalPopup(this);
    };
    NewHttpRequest::sharedHttpRequest_new().addDownloadTask_new({url}, this, completed, kLargestConfigBytes);
}

void StartScene::cdnfile_show_Tick() {
    const std::optional<Json> config = readConfigFile();
    if (!config) return showFatalPopup(this);  // an error page, say: nothing else would ever happen
    applyConfig(*config, app());
    // Returning here leaves `configured` false, so startSection sends nothing, even if Kakao
    // finishes its log-in later.
    if ((*config)["use"].integer() == kUseClosed) return showClosingMessage((*config)["text"].text());
    configured = true;
    startSection();
}

// Ends the title's course: the one button added here closes the game.
void StartScene::showClosingMessage(const std::string& text) {
    const Vec2 center = screenCenter();
    add(sprite("dark_bg.png"), {.at = center, .z = kBackdropZ, .tag = kBackdropTag, .opacity = 160});
    add(label(text, 16), {.at = center + Vec2{0, 70}, .z = kMessageZ, .tag = kMessageTag});
    add(Menu::create(), {.z = kMessageZ, .tag = kMenuTag})
        ->add(textButton("확인", 16, [] { director().end(); }), {.at = center - Vec2{0, 130}});
}

}  // namespace veloria
