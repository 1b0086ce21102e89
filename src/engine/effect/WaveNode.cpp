/*
 * Sets a wave on the draw list for its own subtree and clears it afterwards, its phase kept as a
 * share of one swing.
 */
#include "engine/effect/WaveNode.h"

#include "engine/render/DrawList.h"

namespace engine {

WaveNode::WaveNode(float seconds, int waves, float amplitude)
    : swingsPerSecond_(static_cast<float>(waves) / seconds), amplitude_(amplitude) {}

// Wrapping at 1 keeps precision from fading over a long run.
void WaveNode::update(float seconds) { swing_ = std::fmod(swing_ + swingsPerSecond_ * seconds, 1.f); }

void WaveNode::drawWithChildren(DrawList& list, const Transform& toWorld, Tint tint) {
    list.setWave({{amplitude_, toRadians(360 * swing_)}});
    Node::drawWithChildren(list, toWorld, tint);
    list.setWave(std::nullopt);
}

}  // namespace engine
