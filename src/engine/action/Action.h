#pragma once

#include <memory>

namespace engine {

class Node;

/// Something that happens to a node over a fixed time, which may be none. Subclass it for a new kind of change;
/// Actions.h has the usual ones.
class Action {
public:
    explicit Action(float seconds) : duration_(seconds > 0 ? seconds : 0) {}
    virtual ~Action() = default;

    float duration() const { return duration_; }

    // Called by whoever drives the action: the scheduler or an enclosing action.
    void begin(Node& node);
    void advance(float progress) { update(progress); }
    /// Has no effect on an action that has ended already.
    void end();

protected:
    /// The action begins: read start values here.
    virtual void start() {}
    /// `progress` runs from 0 to 1 and never goes back.
    virtual void update(float progress) = 0;
    /// Runs exactly once: at the end, when the action is stopped, or when its node is removed. That may be before
    /// start(), and then there is no target().
    virtual void stop() {}

    Node& target() const { return *target_; }
    bool hasEnded() const { return ended_; }

private:
    Node* target_ = nullptr;
    float duration_;
    bool ended_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

/// An action that starts over whenever it ends. Only a node can run one: nothing can follow it.
struct EndlessAction {
    ActionPtr round;
};

}  // namespace engine
