/*
 * Refreshes the user data when a scene resumes and pays out the daily crystal.
 * reloadKakaoUserData() sends the request, takeUserData() reads the reply, and
 * showDayCrystalBonus() adds the crystal and shows the banner. They share `isNewDay`, which the
 * reply sets and the payout clears.
 */
#include "game/net/DailyBonus.h"

#include "game/app/GameApp.h"
#include "game/app/MessageStrip.h"
#include "game/app/MultiFunc.h"
#include "game/app/Totals.h"
#include "game/net/Endpoints.h"
#include "game/net/UserData.h"

namespace veloria {
namespace {

constexpr float kBannerDelay = 1.8;

void playBonusSound() { playSound("block_left_right_up_down"); }

void takeUserData(const Reply& reply, Node* layer, ResumedScene scene) {
    readUserData(reply["userData"]);
    // Without a whole number here the flag keeps its earlier value and nothing is granted.
    if (!reply["isNewDay"].isInteger()) return;
    app().isNewDay = reply["isNewDay"].integer() != 0;
    if (!app().isNewDay) return;
    if (scene == ResumedScene::Play) playBonusSound();
    showDayCrystalBonus(layer, scene == ResumedScene::Play);
}

}  // namespace

void showDayCrystalBonus(Node* layer, bool delayed) {
    // Cleared along with the payout, so that code testing the flag later does not grant the same
    // day twice.
    app().isNewDay = false;
    app().crystalCount = addHeld(app().crystalCount, 1);

    MessageStrip look = MessageStrip::forBonus();
    // The banner and its sound wait for the same time, so they come together.
    look.wait = delayed ? kBannerDelay : 0;
    Sprite* banner = showMessageStrip(layer, "+ 1   룰루♬~ 출석 보너스 획득!", look);
    if (!delayed) return playBonusSound();
    banner->run(after(kBannerDelay, playBonusSound));
}

void reloadKakaoUserData(Node* layer, ResumedScene scene) {
    MultiFunc::kakaoLocalUser();
    ServerRequest request = api::selectUserData();
    request.maxRetries = 0;
    sendRequest(layer, std::move(request), {.onReply = [=](const Reply& reply) { takeUserData(reply, layer, scene); }});
}

}  // namespace veloria
