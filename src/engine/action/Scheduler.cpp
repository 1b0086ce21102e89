/*
 * Keeps lists of actions, nodes to update and timers, and walks them by index in tick(). Callbacks
 * run from there may reach back in here, so what they remove is only marked done or nulled, and is
 * dropped after the walk. They may also append, which can move a list's storage; actions and
 * timers are held by pointer, so references to them stay good meanwhile.
 */
#include "engine/action/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

/// Keeps rounding from making anything a frame late.
constexpr double kSlack = 1e-6;
constexpr float kShortestCatchUp = 0.00999f;

/// Destroying an entry destroys its callbacks and perhaps nodes, which call back into the scheduler; so the list
/// is put in order first.
template <class Entry>
void sweep(std::vector<std::unique_ptr<Entry>>& entries) {
    // Takes the finished entries out and lives until the function returns, so their destructors
    // run after the erase below has closed the gaps.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& entry : entries) {
        if (entry->done) dead.push_back(std::move(entry));
    }
    if (!dead.empty()) std::erase(entries, nullptr);
}

}  // namespace

void Scheduler::addTimer(const TimerKey& key, const Node* owner, Callback callback, float interval, bool repeats) {
    // Finds only timers that are not done, so a key removed earlier in the same tick gets a fresh
    // timer with the new callback.
    if (Timer* timer = findTimer(key)) {
        timer->interval = interval;
        timer->repeats = repeats;
        // A timer at 0.9 s of 1 s that is cut to 0.1 s keeps 0.1 s and fires once for it, not nine
        // times.
        timer->elapsed = std::min<double>(timer->elapsed, interval);  // a shorter interval owes no back ticks
        return;
    }
    timers_.push_back(std::make_unique<Timer>(key, owner, std::move(callback), interval, repeats));
}

void Scheduler::removeTimer(const TimerKey& key) {
    // This may be the timer whose callback is running now; erasing it here would destroy that
    // function in the middle of its call.
    if (Timer* timer = findTimer(key)) timer->done = true;
}

void Scheduler::removeTimers(const void* object) {
    for (const auto& timer : timers_) {
        if (timer->key.object == object) timer->done = true;
    }
}

Scheduler::Timer* Scheduler::findTimer(const TimerKey& key) const {
    const auto found = std::ranges::find_if(timers_, [&](const auto& each) { return !each->done && each->key == key; });
    return found == timers_.end() ? nullptr : found->get();
}

void Scheduler::addUpdate(Node& node) { updates_.push_back(&node); }

void Scheduler::removeUpdate(Node& node) { std::ranges::replace(updates_, &node, nullptr); }

RunningAction* Scheduler::addAction(ActionPtr action, Node& node, int tag, bool endless) {
    return actions_.emplace_back(std::make_unique<RunningAction>(std::move(action), &node, tag, endless)).get();
}

void Scheduler::tick(float seconds) {
    // Callbacks append to the lists and only mark what they remove, so these counts stay good.
    const std::size_t updateCount = updates_.size();
    const std::size_t timerCount = timers_.size();

    stepActions(actions_.size(), seconds);
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (updates_[i] && updates_[i]->isRunning()) updates_[i]->update(seconds);
    }
    for (std::size_t i = 0; i < timerCount; ++i) step(*timers_[i], seconds);

    sweep(actions_);
    sweep(timers_);
    std::erase(updates_, nullptr);
}

void Scheduler::stepActions(std::size_t count, float seconds) {
    const auto isLive = [](const RunningAction& running) { return !running.done && running.node->isRunning(); };
    // All begin before any steps, so that moves started together set out from the same place.
    for (std::size_t i = 0; i < count; ++i) {
        RunningAction& running = *actions_[i];
        // Marked as begun before begin() is called, so an action begins here once, however many
        // ticks follow.
        if (isLive(running) && !std::exchange(running.begun, true)) running.action->begin(*running.node);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (isLive(*actions_[i])) step(*actions_[i], seconds);
    }
}

void Scheduler::step(RunningAction& running, float seconds) {
    Action& action = *running.action;
    running.elapsed += seconds;
    while (running.elapsed + kSlack >= action.duration()) {
        action.advance(1);
        // That last step may have run a callback that stopped this action, and then it must not be
        // finished a second time.
        if (running.done) return;
        if (!running.endless) return running.node->finish(running);

        action.end();
        action.begin(*running.node);
        // A round of no length would keep this loop going forever, so very short rounds run once a
        // frame and drop the time left over.
        if (action.duration() < kShortestCatchUp) {
            running.elapsed = 0;
            return;
        }
        // Time left over goes to the next round: at 0.6 s, a round of 0.5 s leaves the new one 0.1
        // s in.
        running.elapsed -= action.duration();
    }
    // The duration is above 0 here, as the loop takes actions without one. The slack can end a
    // round slightly early and leave elapsed just below 0, hence the max().
    action.advance(static_cast<float>(std::max(running.elapsed, 0.0) / action.duration()));
}

void Scheduler::step(Timer& timer, float seconds) {
    // Time does not build up while the owner is outside the running scene, so no ticks are owed
    // when it comes back.
    if (timer.done || (timer.owner && !timer.owner->isRunning())) return;
    timer.elapsed += seconds;
    while (!timer.done && timer.elapsed + kSlack >= timer.interval) {
        const bool catchesUp = timer.interval >= kShortestCatchUp;
        // An interval of 0.02 s in a frame of 0.05 s fires twice with 0.02 and keeps 0.01 for
        // later. An interval of 0 fires once with the whole 0.05.
        const double spent = catchesUp ? timer.interval : timer.elapsed;
        timer.elapsed -= spent;
        // Set before the call, so that a one-shot callback can add a timer under its own key:
        // findTimer() no longer sees this one.
        timer.done = !timer.repeats;
        timer.callback(static_cast<float>(spent));
        if (!catchesUp) return;
    }
}

void Scheduler::clear() {
    // The size is read anew each time round, so an action added while others are being finished is
    // reached as well.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!actions_[i]->done) actions_[i]->node->finish(*actions_[i]);
    }
    for (const auto& timer : timers_) timer->done = true;
    sweep(actions_);
    sweep(timers_);
    updates_.clear();
}

}  // namespace engine
