/*
 * Sets up the heart list for sending and adds a button that leads to asking. Once the Kakao
 * message has gone out, the gift is sent to the server, and the list stays locked until the reply.
 * A failed request or a reply without gifts just unlocks it, with no cool-down and no success
 * message.
 */
#include "game/social/GiftHeartLayer.h"

#include <algorithm>

#include "game/app/MultiFunc.h"
#include "game/net/Endpoints.h"

namespace veloria {

GiftHeartLayer::GiftHeartLayer()
    : HeartFriendList({.closingNotification = notification::kGiftHeartLayerCall,
                       .title = "하트 보내기",
                       .action = "하트 보내기",
                       .question = "하트를 보낼까요?",
                       .success = "친구에게 하트를 보냈습니다.",
                       .cooldown = &FriendRecord::heartCooldown,
                       .send = MultiFunc::KakaoManager_sendHeartMessage}) {}

void GiftHeartLayer::GiftHeartLayerLayer() {
    Label* caption = label("하트 요청하기", 10, {.color = {255, 128, 0}});
    MenuItem* ask = captionedButton(
        caption, [this] { topGiveMeHeartBtn(); }, kOpaque);
    buildList()->add(ask, {.at = {screenWidth() - 55, upperRuleY() + 20}});
}

void GiftHeartLayer::onMessageSent() {
    sendRequest(
        this, api::sendHeart(touchedFriend().accountSeq),
        awaitedReply([this](const Reply& reply) { sendSendHeartHttpRequestCompleted(reply); }, [this] { unlock(); }));
}

void GiftHeartLayer::sendSendHeartHttpRequestCompleted(const Reply& reply) {
    const std::vector<Json> gifts = reply["send_heart"].objects();
    if (gifts.empty()) return unlock();
    // The last gift in the reply counts. A negative time becomes 0, which leaves the friend free
    // for another heart at once.
    finishSending(std::max(gifts.back()["release_date"].number(), 0));
}

}  // namespace veloria
