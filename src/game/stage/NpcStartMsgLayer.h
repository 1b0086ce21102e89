#pragma once

#include "game/stage/MessagePager.h"

namespace veloria {

/// A stage's start message, over the board: a figure says it or, on the first tutorial stage, the match shapes are
/// demonstrated beneath it. It posts "NpcStartMsgLayer" when it has gone.
class NpcStartMsgLayer : public MessagePager {
public:
    NpcStartMsgLayer() : MessagePager(notification::kNpcStartMsgLayer, notification::kPlayLayerUISoundCall) {}
    static NpcStartMsgLayer* create() { return make<NpcStartMsgLayer>(); }
    /// `npcIndex` 0 is the heroine, anything else the reaper.
    void NpcStartMsgLayerLayer(Messages texts, int npcIndex);

private:
    void onTurn() override;

    Node* demo = nullptr;
    Node* speaker = nullptr;
};

}  // namespace veloria
