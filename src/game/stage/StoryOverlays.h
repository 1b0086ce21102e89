#pragma once

#include "game/stage/MessagePager.h"

namespace veloria {

/// The pagers of the world map. Each posts its class name when it has gone, and takes the back key as its button.
class StoryOverlay : public MessagePager {
protected:
    using MessagePager::MessagePager;

    void onBackKey() override { Exit(); }
};

/// The reaper's words, or the title card of a world.
class NpcLayer : public StoryOverlay {
public:
    enum class Mode { Messages, TitleCard };

    NpcLayer() : StoryOverlay(notification::kNpcLayer) {}
    static NpcLayer* create() { return make<NpcLayer>(); }
    /// A title card shows the texts of `worldNumber`, and none of `texts`.
    void NpcLayerLayer(Messages texts, Mode overlayMode = Mode::Messages, int worldNumber = 0);

private:
    void addTitleCard(int worldNumber);
    void onMessage() override { playSound("ghost"); }
};

/// The heroine has stumbled on a hidden special stage.
class newSpStageOpenLayer : public StoryOverlay {
public:
    newSpStageOpenLayer() : StoryOverlay(notification::kNewSpStageOpenLayer) {}
    static newSpStageOpenLayer* create() { return make<newSpStageOpenLayer>(); }
    void newSpStageOpenLayerLayer(Messages texts);
};

/// The poem on leaving a world through its gate.
class NextStageLayer : public StoryOverlay {
public:
    NextStageLayer() : StoryOverlay(notification::kNextStageLayer) {}
    static NextStageLayer* create() { return make<NextStageLayer>(); }
    void NextStageLayerLayer(Messages texts);
};

}  // namespace veloria
