#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

/// The vocabulary of animation:
///
///     node->run(sequence(delay(1), easeOut(moveTo(0.3, rest), 2), call([this] { landed(); }), removeSelf()));
///
/// Every "to" action and every fade reads its start value when it begins. Moves and jumps that run on one node at
/// the same time add their offsets.
namespace engine {

ActionPtr delay(float seconds);
ActionPtr call(std::function<void()> callback);
/// The instant steps directly behind it still run; timed ones do not.
ActionPtr removeSelf();

ActionPtr moveTo(float seconds, Vec2 position);
ActionPtr moveBy(float seconds, Vec2 offset);
/// Parabolas of `height` over a straight move.
ActionPtr jumpTo(float seconds, Vec2 position, float height, int jumps = 1);
ActionPtr jumpBy(float seconds, Vec2 offset, float height, int jumps = 1);

ActionPtr scaleTo(float seconds, float scale);
ActionPtr scaleTo(float seconds, float scaleX, float scaleY);
ActionPtr rotateBy(float seconds, float degrees);

ActionPtr fadeTo(float seconds, int opacity);
ActionPtr fadeIn(float seconds);
ActionPtr fadeOut(float seconds);
ActionPtr tintTo(float seconds, Color color);

/// For a ProgressBar.
ActionPtr progressTo(float seconds, float percent);
/// For a Sprite: shows each picture in turn and stays on the last.
ActionPtr animate(std::vector<std::string> pictures, float secondsEach);

/// t^rate
ActionPtr easeIn(ActionPtr action, float rate);
/// t^(1 / rate)
ActionPtr easeOut(ActionPtr action, float rate);
/// The ease-in curve, mirrored at the half.
ActionPtr easeInOut(ActionPtr action, float rate);
/// 1 - 2^(-10 t)
ActionPtr easeExponentialOut(ActionPtr action);

/// One after the other; time left over from a step goes to the next.
ActionPtr sequence(std::vector<ActionPtr> steps);
/// All at once, for as long as the longest takes.
ActionPtr together(std::vector<ActionPtr> parts);
EndlessAction repeatForever(ActionPtr round);

template <class... Actions>
std::vector<ActionPtr> actionList(Actions... actions) {
    std::vector<ActionPtr> list;
    list.reserve(sizeof...(actions));
    (list.push_back(std::move(actions)), ...);
    return list;
}

template <class... More>
ActionPtr sequence(ActionPtr first, More... more) {
    return sequence(actionList<ActionPtr, More...>(std::move(first), std::move(more)...));
}

template <class... More>
ActionPtr together(ActionPtr first, More... more) {
    return together(actionList<ActionPtr, More...>(std::move(first), std::move(more)...));
}

}  // namespace engine
