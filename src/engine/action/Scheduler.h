#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

/// Names a timer: an object and one of its member functions.
struct TimerKey {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    template <class Method>
    TimerKey(const void* object, Method pointer) : object(object) {
        static_assert(sizeof pointer == sizeof method);
        std::memcpy(method.data(), &pointer, sizeof pointer);
    }

    bool operator==(const TimerKey&) const = default;
};

/// An action on its way, as the scheduler and its node both see it.
struct RunningAction {
    ActionPtr action;
    Node* node;
    int tag;
    bool endless;
    bool begun = false;
    bool done = false;
    double elapsed = 0;
};

/// Drives actions, per-frame updates and timers, in that order. What is started during a tick waits for the next;
/// what belongs to a node outside the running scene waits until the node enters.
class Scheduler {
public:
    using Callback = std::function<void(float seconds)>;

    /// Wraps a member function that takes the elapsed seconds, or nothing.
    template <class T, class... Seconds>
    static Callback bind(T* object, void (T::*method)(Seconds...)) {
        return [=]([[maybe_unused]] float seconds) { (object->*method)(static_cast<Seconds>(seconds)...); };
    }

    /// A repeating timer for an object outside any scene, which must unschedule it before it dies. Nodes have
    /// Node::schedule().
    template <class T, class... Seconds>
    void schedule(T* object, void (T::*method)(Seconds...), float interval = 0) {
        addTimer({object, method}, nullptr, bind(object, method), interval, true);
    }

    /// Adding a timer that exists only changes its interval. Intervals of 0.01 s and more catch up within a
    /// frame; shorter ones fire once a frame.
    void addTimer(const TimerKey& key, const Node* owner, Callback callback, float interval, bool repeats);
    void removeTimer(const TimerKey& key);
    void removeTimers(const void* object);

    void addUpdate(Node& node);
    void removeUpdate(Node& node);

    RunningAction* addAction(ActionPtr action, Node& node, int tag, bool endless);

    void tick(float seconds);
    /// Drops everything, for the end of the program.
    void clear();

private:
    struct Timer {
        TimerKey key;
        const Node* owner;
        Callback callback;
        float interval;
        bool repeats;
        bool done = false;
        double elapsed = 0;
    };

    Timer* findTimer(const TimerKey& key) const;
    void stepActions(std::size_t count, float seconds);
    static void step(RunningAction& running, float seconds);
    static void step(Timer& timer, float seconds);

    std::vector<std::unique_ptr<RunningAction>> actions_;
    std::vector<Node*> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
};

Scheduler& scheduler();

}  // namespace engine
