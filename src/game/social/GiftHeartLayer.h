#pragma once

#include "game/social/HeartFriendList.h"

namespace veloria {

/// Sends hearts to friends: first the Kakao message, then the gift itself, whose cool-down the server sets.
class GiftHeartLayer : public HeartFriendList {
public:
    GiftHeartLayer();
    static GiftHeartLayer* create() { return make<GiftHeartLayer>(); }
    void GiftHeartLayerLayer();

private:
    void onMessageSent() override;
    void sendSendHeartHttpRequestCompleted(const Reply& reply);
};

}  // namespace veloria
