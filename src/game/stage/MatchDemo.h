#pragma once

#include <functional>
#include <vector>

#include "game/app/Ui.h"

namespace veloria {

/// Shows the five match shapes and the special blocks that they leave, one after the other, round after round.
/// Its blocks are plain sprites; no board is involved.
class MatchDemo : public Node {
public:
    /// Begins after `wait`, and calls `onPassEnded` after each round.
    MatchDemo(float wait, std::function<void()> onPassEnded);

private:
    struct Shape;

    void TutorialCallBack();
    void layOut(const Shape& shape, float matchAt);
    void match(const Shape& shape, Sprite* mover, const std::vector<Sprite*>& others);
    void normalParticle(Vec2 place);

    std::function<void()> onPassEnded;
    Node* blocks;
};

}  // namespace veloria
