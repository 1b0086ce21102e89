/*
 * Works out where a walk goes next, which way a figure faces, and which place or button lies near
 * a position. The functions keep no state: nextPlace gives one step at a time and has to be called
 * again until the target is reached.
 */
#include "game/world/Path.h"

namespace veloria {
namespace {

constexpr float kTapReach = 30;
constexpr float kButtonReach = 12;

}  // namespace

std::optional<Facing> facingToward(Vec2 direction) {
    // The figures face along diagonals, so a purely level or upright direction has no answer.
    if (direction.x == 0 || direction.y == 0) return std::nullopt;
    if (direction.x < 0) return direction.y < 0 ? Facing::LeftDown : Facing::LeftUp;
    return direction.y < 0 ? Facing::RightDown : Facing::RightUp;
}

Facing getShowDirectionType(const PathPoint& next, const PathPoint& current, Facing facing) {
    const std::optional<Facing> turned = facingToward(next.position - current.position);
    if (!next.turnable || !turned) return facing;
    // At such a point the left and right turns swap their vertical half: LeftUp becomes LeftDown,
    // RightDown becomes RightUp.
    if (current.altFacing && turned == Facing::LeftUp) return Facing::LeftDown;
    if (current.altFacing && turned == Facing::RightDown) return Facing::RightUp;
    return *turned;
}

// Side roads are left through road 0: from {3, 2} to {5, 1} the steps are {3, 1}, {3, 0}, {4, 0},
// {5, 0}, {5, 1}. The two places must differ, or the step leads one road back.
PathPlace nextPlace(PathPlace from, PathPlace target) {
    if (from.point == target.point) return {from.point, from.road + (from.road < target.road ? 1 : -1)};
    if (from.road != 0) return {from.point, from.road - 1};
    return {from.point + (from.point < target.point ? 1 : -1), 0};
}

std::optional<PathPlace> tappedPlace(const WorldLayout& layout, Vec2 tap) {
    std::optional<PathPlace> nearest;
    float best = kTapReach;
    for (const auto& [place, point] : layout.points) {
        const float away = distance(tap, point.position);
        // At equal distance the later place wins.
        if (!point.valid || place.point >= layout.pathPointCount || away > best) continue;
        best = away;
        nearest = place;
    }
    return nearest;
}

std::optional<int> buttonAt(const WorldLayout& layout, Vec2 position) {
    // Buttons lie at least twice the reach apart, so there is never a second one.
    for (int button = layout.firstButton; button <= layout.gateButton(); ++button) {
        if (distance(position, layout.buttonPosition(button)) < kButtonReach) return button;
    }
    return std::nullopt;
}

}  // namespace veloria
