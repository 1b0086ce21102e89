#pragma once

#include "game/social/HeartFriendList.h"

namespace veloria {

/// Asks friends for a heart by Kakao message. The server hears nothing of it.
class GiveMeHeartLayer : public HeartFriendList {
public:
    GiveMeHeartLayer();
    static GiveMeHeartLayer* create() { return make<GiveMeHeartLayer>(); }
    void GiveMeHeartLayerLayer() { buildList(); }

private:
    void onMessageSent() override;
    void _reciveBonusMessage_Tick();
};

}  // namespace veloria
