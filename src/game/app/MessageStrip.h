#pragma once

#include <functional>
#include <string_view>

#include "game/app/Ui.h"

// Short messages that unfold across the screen and fold away again.

namespace veloria {

struct Unfolding {
    float wait = 0;
    float open = 0.1f;
    float hold = 1;
    float close = 0.1f;
};

/// Flattens `node`, lets it grow to full height, holds it, folds it again, calls `onEnd` and removes it.
void unfold(Node* node, const Unfolding& timing, std::function<void()> onEnd = {});

/// Slowly turning rays.
Sprite* rays(float scale);
/// Puts them behind the picture of a reward.
Sprite* addRays(Node* icon, float scale = 0.3f);

struct MessageStrip {
    Vec2 at = screenCenter();
    int z = 100;
    float textSize = 10;
    float wait = 0;
    float hold = 1;
    bool withCrystal = false;  ///< a shining crystal stands before the text

    /// The look of a bonus's announcement, high on the screen and above everything else.
    static MessageStrip forBonus();
};

/// A message on a dark strip that unfolds on `layer`. Returns the strip.
Sprite* showMessageStrip(Node* layer, std::string_view text, const MessageStrip& look = {},
                         std::function<void()> onEnd = {});

}  // namespace veloria
