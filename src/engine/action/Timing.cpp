// The actions that arrange other actions in time.

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Changes nothing; only its duration counts, as the time a sequence spends on it.
class Delay : public Action {
public:
    using Action::Action;

private:
    void update(float) override {}
};

// Runs its effect on each advance(), so it relies on being advanced once per begin(). A Timeline
// sees to that by marking it Over straight afterwards.
class Instant : public Action {
public:
    explicit Instant(std::function<void(Node&)> effect) : Action(0), effect_(std::move(effect)) {}

private:
    void update(float) override { effect_(target()); }

    std::function<void(Node&)> effect_;
};

class Ease : public Action {
public:
    using Curve = float (*)(float t, float rate);

    // The base class is initialised first, so the duration is read before `inner` is moved from.
    Ease(ActionPtr inner, Curve curve, float rate)
        : Action(inner->duration()), inner_(std::move(inner)), curve_(curve), rate_(rate) {}

private:
    void start() override { inner_->begin(target()); }
    // The end bypasses the curve, because not all curves reach 1: the exponential one stops at 1 -
    // 2^-10, about 0.999, and would leave a move short of its goal.
    void update(float progress) override { inner_->advance(progress < 1 ? curve_(progress, rate_) : 1); }
    void stop() override { inner_->end(); }

    ActionPtr inner_;
    Curve curve_;
    float rate_;
};

/// Actions that each begin at their own time: both sequence() and together().
class Timeline : public Action {
public:
    struct Entry {
        ActionPtr action;
        float startsAt;
        enum class State { Waiting, Running, Over } state = State::Waiting;
    };

    Timeline(std::vector<Entry> entries, float seconds) : Action(seconds), entries_(std::move(entries)) {}

private:
    using enum Entry::State;

    void start() override {
        // A timeline that is repeated begins again with all its entries waiting.
        for (Entry& entry : entries_) entry.state = Waiting;
        // Parts that begin together all read their start values before any of them writes.
        for (Entry& entry : entries_) {
            // Stops at the first entry that comes later or is instant. What follows an instant
            // entry then begins in update(), after its effect, and reads start values that include
            // it.
            if (entry.startsAt > 0 || entry.action->duration() == 0) break;
            begin(entry);
        }
    }

    void begin(Entry& entry) {
        entry.state = Running;
        entry.action->begin(target());
    }

    void update(float progress) override {
        // The slack keeps rounding from holding a step back for a whole frame.
        const float now = progress * duration();
        const float slack = duration() * 1e-6f;
        for (Entry& entry : entries_) {
            if (entry.state == Over) continue;
            const float length = entry.action->duration();
            // Entries are ordered by start time, so the first that is not due ends the pass. If a
            // step such as removeSelf() has ended this timeline meanwhile, instant entries
            // directly behind it still run, but the first timed one stops the pass.
            if (now + slack < entry.startsAt || (hasEnded() && length > 0)) return;
            if (entry.state == Waiting) begin(entry);

            const bool complete = now + slack >= entry.startsAt + length;
            // An instant entry is complete as soon as it is due, so the division is never by a
            // length of 0.
            entry.action->advance(complete ? 1 : std::max(now - entry.startsAt, 0.f) / length);
            // Goes on to the next entry, since in together() later parts run alongside this one.
            if (!complete) continue;
            entry.state = Over;
            entry.action->end();
        }
    }

    void stop() override {
        for (Entry& entry : entries_) {
            // Entries still waiting have not begun and get no end(); those that are over have had
            // theirs.
            if (entry.state == Running) entry.action->end();
        }
    }

    std::vector<Entry> entries_;
};

}  // namespace

ActionPtr delay(float seconds) { return std::make_unique<Delay>(seconds); }

ActionPtr call(std::function<void()> callback) {
    return std::make_unique<Instant>([callback = std::move(callback)](Node&) { callback(); });
}

ActionPtr removeSelf() { return std::make_unique<Instant>(&Node::removeFromParent); }

ActionPtr easeIn(ActionPtr action, float rate) {
    return std::make_unique<Ease>(
        std::move(action), [](float t, float r) { return std::pow(t, r); }, rate);
}

// The inverse power: with rate 2, a quarter of the time gives 0.25^0.5, half of the way.
ActionPtr easeOut(ActionPtr action, float rate) { return easeIn(std::move(action), 1 / rate); }

// With rate 2, t = 0.25 gives 0.5^2 / 2 = 0.125, and t = 0.75 gives 1 - 0.125 = 0.875. Both halves
// meet at 0.5.
ActionPtr easeInOut(ActionPtr action, float rate) {
    const Ease::Curve curve = [](float t, float r) {
        return t < 0.5f ? std::pow(2 * t, r) / 2 : 1 - std::pow(2 - 2 * t, r) / 2;
    };
    return std::make_unique<Ease>(std::move(action), curve, rate);
}

ActionPtr easeExponentialOut(ActionPtr action) {
    return std::make_unique<Ease>(
        std::move(action), [](float t, float r) { return 1 - std::exp2(-r * t); }, 10);
}

ActionPtr sequence(std::vector<ActionPtr> steps) {
    std::vector<Timeline::Entry> entries;
    float total = 0;
    for (ActionPtr& step : steps) {
        // The exchange yields the old total as the start and adds the length: steps of 1, 0 and 2
        // seconds start at 0, 1 and 1, and the total is 3. It must come before the step is moved
        // away.
        const float startsAt = std::exchange(total, total + step->duration());
        entries.push_back({std::move(step), startsAt});
    }
    return std::make_unique<Timeline>(std::move(entries), total);
}

ActionPtr together(std::vector<ActionPtr> parts) {
    std::vector<Timeline::Entry> entries;
    float longest = 0;
    for (ActionPtr& part : parts) {
        // The timeline lasts as long as its longest part; an empty list gives 0, and it is over at
        // once.
        longest = std::max(longest, part->duration());
        entries.push_back({std::move(part), 0});
    }
    return std::make_unique<Timeline>(std::move(entries), longest);
}

EndlessAction repeatForever(ActionPtr round) { return {std::move(round)}; }

}  // namespace engine
