/*
 * Sets up the heart list for asking, and ends each request with a fixed cool-down once the message
 * has gone out.
 */
#include "game/social/GiveMeHeartLayer.h"

#include "game/app/MultiFunc.h"

namespace veloria {
namespace {

constexpr int kAskCooldownSeconds = 60;

}  // namespace

GiveMeHeartLayer::GiveMeHeartLayer()
    : HeartFriendList({.closingNotification = notification::kGiveMeHeartLayerCall,
                       .title = "하트 요청하기",
                       .action = "하트 요청",
                       .question = "하트를 보내달라고 요청할까요?",
                       .success = "하트 요청을 보냈습니다.",
                       .cooldown = &FriendRecord::askCooldown,
                       .send = MultiFunc::KakaoManager_sendGiveMeHeartMessage}) {}

// The list stays locked during this half second, so `touchedRow` still points to the friend who
// was asked.
void GiveMeHeartLayer::onMessageSent() { scheduleOnce(&GiveMeHeartLayer::_reciveBonusMessage_Tick, 0.5); }

void GiveMeHeartLayer::_reciveBonusMessage_Tick() { finishSending(kAskCooldownSeconds); }

}  // namespace veloria
