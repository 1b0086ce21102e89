#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Sways everything below it from side to side, like a reflection in water, for ever.
class WaveNode : public Node {
public:
    /// `waves` full swings of `amplitude` design units take `seconds`.
    WaveNode(float seconds, int waves, float amplitude);
    static WaveNode* create(float seconds, int waves, float amplitude) {
        return make<WaveNode>(seconds, waves, amplitude);
    }

protected:
    void onEnter() override { scheduleUpdate(); }
    void update(float seconds) override;
    void drawWithChildren(DrawList& list, const Transform& toWorld, Tint tint) override;

private:
    float swingsPerSecond_;
    float amplitude_;
    float swing_ = 0;
};

}  // namespace engine
