// The actions that change a node.

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressBar.h"

namespace engine {
namespace {

/// Blends one property from what `read` gives at the start to what `aim` makes of that.
template <class Read, class Aim, class Write>
class Tween : public Action {
public:
    Tween(float seconds, Read read, Aim aim, Write write) : Action(seconds), read_(read), aim_(aim), write_(write) {}

private:
    // Runs again at each begin(), so a repeated action sets out from wherever the node then is,
    // not from its first start value.
    void start() override {
        from_ = read_(target());
        to_ = aim_(from_);
    }
    void update(float progress) override { write_(target(), mix(from_, to_, progress)); }

    Read read_;
    Aim aim_;
    Write write_;
    // Whatever `read` returns is the type that is blended: a float for rotation, Vec2 for scale,
    // Tint for colour. The result of `aim` must convert to it.
    std::invoke_result_t<Read, Node&> from_{}, to_{};
};

template <class Read, class Aim, class Write>
ActionPtr tween(float seconds, Read read, Aim aim, Write write) {
    return std::make_unique<Tween<Read, Aim, Write>>(seconds, read, aim, write);
}

// An aim that ignores the start value, for changes with a fixed goal.
template <class T>
auto exactly(T value) {
    return [value](const T&) { return value; };
}

/// A straight move under any number of jumps.
class Move : public Action {
public:
    enum class Goal { Position, Offset };

    Move(float seconds, Goal kind, Vec2 goal, float height = 0, int jumps = 0)
        : Action(seconds), kind_(kind), goal_(goal), height_(height), jumps_(static_cast<float>(jumps)) {}

private:
    void start() override {
        // With written_ set to the current position, the first update() finds no drift unless
        // something else has moved the node since.
        from_ = written_ = target().position();
        to_ = kind_ == Goal::Position ? goal_ : from_ + goal_;
        drift_ = {};
    }

    void update(float progress) override {
        // Whatever else has moved the node carries this path along; left alone, it ends exactly on its goal.
        drift_ += target().position() - written_;
        // The fraction of the current jump. With 2 jumps, progress 0.25 gives arc 0.5, where 4 *
        // 0.5 * 0.5 reaches the full height; progress 1 gives arc 0, back on the line. With 0
        // jumps arc stays 0 and the height has no effect.
        const float arc = std::fmod(progress * jumps_, 1.f);
        written_ = mix(from_, to_, progress) + drift_ + Vec2{0, 4 * height_ * arc * (1 - arc)};
        target().setPosition(written_);
    }

    Goal kind_;
    Vec2 goal_;
    float height_, jumps_;
    Vec2 from_, to_, written_, drift_;
};

class Animate : public Action {
public:
    Animate(std::vector<std::string> pictures, float secondsEach)
        : Action(secondsEach * static_cast<float>(pictures.size())), pictures_(std::move(pictures)) {}

private:
    void update(float progress) override {
        // Without pictures, size() - 1 below would wrap around and the index would run off the
        // empty list.
        if (pictures_.empty()) return;
        // With three pictures, progress 0.5 gives 1.5 and so index 1. Progress 1 gives 3, one past
        // the end, which the min() below turns into the last index, 2.
        const auto reached = static_cast<std::size_t>(progress * static_cast<float>(pictures_.size()));
        const std::string& picture = pictures_[std::min(reached, pictures_.size() - 1)];
        // A reference cast, so a node that is no Sprite raises std::bad_cast here.
        auto& sprite = dynamic_cast<Sprite&>(target());
        if (sprite.pictureName() != picture) sprite.setPicture(picture);
    }

    std::vector<std::string> pictures_;
};

std::uint8_t toByte(float fraction) { return static_cast<std::uint8_t>(std::lround(fraction * 255)); }

}  // namespace

// A jump with no jumps in it, which leaves the straight line and still adds up with other moves.
ActionPtr moveTo(float seconds, Vec2 position) { return jumpTo(seconds, position, 0, 0); }

ActionPtr moveBy(float seconds, Vec2 offset) { return jumpBy(seconds, offset, 0, 0); }

ActionPtr jumpTo(float seconds, Vec2 position, float height, int jumps) {
    return std::make_unique<Move>(seconds, Move::Goal::Position, position, height, jumps);
}

ActionPtr jumpBy(float seconds, Vec2 offset, float height, int jumps) {
    return std::make_unique<Move>(seconds, Move::Goal::Offset, offset, height, jumps);
}

ActionPtr scaleTo(float seconds, float scale) { return scaleTo(seconds, scale, scale); }

ActionPtr scaleTo(float seconds, float scaleX, float scaleY) {
    return tween(
        seconds, [](Node& node) { return Vec2(node.scaleX(), node.scaleY()); }, exactly(Vec2{scaleX, scaleY}),
        [](Node& node, Vec2 scale) { node.setScale(scale.x, scale.y); });
}

// The goal is worked out from the rotation at the start, so under repeatForever() each round turns
// on from where the last one ended.
ActionPtr rotateBy(float seconds, float degrees) {
    return tween(
        seconds, [](Node& node) { return node.rotation(); }, [=](float from) { return from + degrees; },
        [](Node& node, float rotation) { node.setRotation(rotation); });
}

// Blended as a float and rounded only when written, so a slow fade does not lose its fractions:
// halfway from 0 to 255 is 127.5, written as 128.
ActionPtr fadeTo(float seconds, int opacity) {
    return tween(
        seconds, [](Node& node) { return static_cast<float>(node.opacity()); }, exactly(static_cast<float>(opacity)),
        [](Node& node, float value) { node.setOpacity(static_cast<int>(std::lround(value))); });
}

ActionPtr fadeIn(float seconds) { return fadeTo(seconds, kOpaque); }

ActionPtr fadeOut(float seconds) { return fadeTo(seconds, 0); }

ActionPtr tintTo(float seconds, Color color) {
    return tween(
        seconds, [](Node& node) { return Tint::of(node.color()); }, exactly(Tint::of(color)),
        [](Node& node, Tint tint) {
            node.setColor({toByte(tint.r), toByte(tint.g), toByte(tint.b)});
        });
}

// The checked cast runs when the start value is read and throws std::bad_cast for any other kind
// of node. Writing comes after that, so it can use the unchecked cast.
ActionPtr progressTo(float seconds, float percent) {
    return tween(
        seconds, [](Node& node) { return dynamic_cast<ProgressBar&>(node).percent(); }, exactly(percent),
        [](Node& node, float value) { static_cast<ProgressBar&>(node).setPercent(value); });
}

ActionPtr animate(std::vector<std::string> pictures, float secondsEach) {
    return std::make_unique<Animate>(std::move(pictures), secondsEach);
}

}  // namespace engine
