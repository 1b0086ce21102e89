#include "game/net/DailyBonus.h"

#include "game/app/GameApp.h"
#include "game/app/MultiFunc.h"
#include "game/app/Ui.h"
#include "game/net/Endpoints.h"
#include "game/net/UserData.h"

namespace veloria {
namespace {

constexpr int kBannerZ = 10000;
constexpr float kBannerDelay = 1.8;

void playBonusSound() { playSound("block_left_right_up_down"); }

ActionPtr unfoldAndFold() { return sequence(scaleTo(0.1, 1, 1), delay(2.8), scaleTo(0.1, 1, 0), removeSelf()); }

Sprite* bannerStrip() {
    Sprite* strip = sprite("cutsceneblack.png");
    const Vec2 icon = strip->contentCenter() - Vec2{85, 0};
    strip->add(sprite("crystal_item_1.png"), {.at = icon, .z = 2, .scale = 0.8});
    strip->add(sprite("ring_rotate_white.png"), {.at = icon, .z = 1, .scale = 0.25, .opacity = 150})
        ->run(repeatForever(rotateBy(5, -360)));
    return strip;
}

void takeUserData(const Reply& reply, Node* layer, ResumedScene scene) {
    readUserData(reply["userData"]);
    if (!reply["isNewDay"].isInteger()) return;
    app().isNewDay = reply["isNewDay"].integer() != 0;
    if (!app().isNewDay) return;
    if (scene == ResumedScene::Play) playBonusSound();
    showDayCrystalBonus(layer, scene == ResumedScene::Play);
}

}  // namespace

void showDayCrystalBonus(Node* layer, bool delayed) {
    app().isNewDay = false;
    ++app().crystalCount;

    const Vec2 center = screenCenter() + Vec2{0, screenHeight() / 8};
    auto* strip = layer->add(bannerStrip(), {.at = center + Vec2{0, 2}, .z = kBannerZ, .scaleY = 0, .opacity = 180});
    auto* text = layer->add(label("+ 1   룰루♬~ 출석 보너스 획득!", 12), {.at = center, .z = kBannerZ, .scaleY = 0});
    if (delayed) {
        strip->run(sequence(delay(kBannerDelay), unfoldAndFold()));
        text->run(sequence(after(kBannerDelay, playBonusSound), unfoldAndFold()));
    } else {
        playBonusSound();
        strip->run(unfoldAndFold());
        text->run(unfoldAndFold());
    }
}

void reloadKakaoUserData(Node* layer, ResumedScene scene) {
    MultiFunc::kakaoLocalUser();
    ServerRequest request = api::selectUserData();
    request.maxRetries = 0;
    sendRequest(layer, std::move(request), {.onReply = [=](const Reply& reply) { takeUserData(reply, layer, scene); }});
}

}  // namespace veloria
