#pragma once

#include <functional>
#include <span>

#include "engine/core/Geometry.h"

namespace engine {

/// A finger on the screen, in screen coordinates (design units).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
};

/// Follows single touches. Any member may be left out.
struct TouchListener {
    /// Returns whether the listener wants the rest of this touch.
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    /// A touch that it takes is hidden from everything beneath.
    bool swallows = false;
};

/// Sees, all at once, the touches that changed and that no TouchListener has swallowed.
struct MultiTouchListener {
    using Handler = std::function<void(std::span<const Touch>)>;

    Handler began;
    Handler moved;
    /// Also called for touches that were cancelled.
    Handler ended;
};

enum class Key { Back = 6, Backspace, Enter };

/// Keys reach every listener. Either member may be left out.
struct KeyListener {
    std::function<void(Key)> pressed;
    std::function<void(Key)> released;
};

/// All the input that one node listens for.
struct Listeners {
    TouchListener touch;
    MultiTouchListener multiTouch;
    KeyListener key;
};

}  // namespace engine
