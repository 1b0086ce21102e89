// The constellation cards that lie hidden on the roads.
#include <fmt/core.h>

#include "game/app/GameApp.h"
#include "game/app/MessageStrip.h"
#include "game/net/Endpoints.h"
#include "game/world/WorldScene.h"

namespace veloria {
namespace {

constexpr auto kStumblePage = "\n\n\n\n\n\n\n아얏! 뭐지...?\n\n\n{}\n\n\n\n어? 이것은..??";
constexpr std::array kStumbleReasons = {
    "무언가에.....\n\n걸려 넘어졌다.",
    "누가 여기에.....\n\n냄새가.......",
    "배가 고파서 현기증이\n\n허기져서 쓰러져 버렸다",
    "세상에.....\n\n이런 행운이......!",
};

// A reference, because the server's reply writes the new count through it. The count is also the
// index of the next spot to find.
int& cardsFound() { return app().itemCounts[kCardsFoundSlot]; }

}  // namespace

// Spots are found strictly in the table's order: with two cards found, only entry 2 counts. Past
// the end of the table nothing matches. The road is not compared, just the world and the point.
bool WorldScene::standsOnHiddenSpot() const {
    const auto next = static_cast<std::size_t>(cardsFound());
    return next < hiddenSpotTable.size() && hiddenSpotTable[next] == HiddenSpot{worldIndex, avatarAt.point};
}

void WorldScene::stumble() {
    mapNode->add(attachedParticles("oops_ptc.plist"), {.at = avatar->position(), .z = map_z::kStumbleBurst});
    Sprite* exclamation = addExclamation(0);
    exclamation->setOpacity(0);
    exclamation->run(sequence(fadeInAfter(1.8, 0), fadeOutAndRemove(0.2, 1)));
    changeKingAction(avatarFacing, AvatarAction::Stumble);
    errorWayStep = 0;
    const std::string page = fmt::format(kStumblePage, kStumbleReasons[random_int(0, kStumbleReasons.size() - 1)]);
    add(newSpStageOpenLayer::create(), popup::kSpecialStageFound)->newSpStageOpenLayerLayer({page});
    lockMap();
}

void WorldScene::doNewSpStageOpenLayer() {
    removeChild(popup::kSpecialStageFound.tag);
    Sprite* icon = add(sprite("ss_icon.png"),
                       {.at = screenCenter(), .z = map_z::kFoundIcon, .tag = map_tag::kFoundIcon, .scale = 0});
    addRays(icon, 0.4);
    // The icon first grows from nothing and rests for a second; then the request goes out. From
    // here each callback starts the next step.
    icon->run(sequence(scaleTo(0.2, 1), after(1, [this, icon] { doNewSpStageOpenLayerCallBack(icon); })));
}

void WorldScene::doNewSpStageOpenLayerCallBack(Node* icon) {
    request(api::openSpecialStage(cardsFound()),
            [this, icon](const Reply& reply) { OpenSpStageIndexData_HttpRequestCompleted(reply, icon); });
}

void WorldScene::OpenSpStageIndexData_HttpRequestCompleted(const Reply& reply, Node* icon) {
    // A reply without a number leaves the count alone, so the same spot remains the next one.
    if (!reply["openSpStageIndex"].isInteger()) return ConnectInternetError();
    // The count is taken from the reply and not raised here.
    cardsFound() = reply["openSpStageIndex"].integer();
    icon->run(sequence(easeOut(moveTo(0.6, albumButton->position() - Vec2{50, 0}), 4),
                       call([this, icon] { OpenSpStageIndexData_HttpRequestCompletedCallBack(icon); })));
    // The bars come back as the player had them, so that the arrow points the way they go.
    GUI_SHOW(!savedGuiCollapsed, savedGuiCollapsed, true);
}

void WorldScene::OpenSpStageIndexData_HttpRequestCompletedCallBack(Node* icon) {
    add(attachedParticles("oops_ptc.plist"), {.at = icon->position(), .z = icon->zOrder() + 1});
    icon->removeFromParent();
    // The map stays locked through the request and the icon's flight, and is released once the
    // icon has landed beside the album button.
    setLocked(false);
    dressAlbumButton(0.7f);
}

}  // namespace veloria
