#pragma once

#include "game/world/WorldLayout.h"

// The rules of getting about on a map.
namespace veloria {

/// Which way a figure of the map looks. The numbers are those of its skeleton files.
enum class Facing { LeftDown = 1, RightUp = 2, LeftUp = 3, RightDown = 4, Viewer = 5 };

/// Nothing for a direction that is exactly level or upright.
std::optional<Facing> facingToward(Vec2 direction);

/// The heroine's facing for one step.
Facing getShowDirectionType(const PathPoint& next, const PathPoint& current, Facing facing);

/// The first step from one place to another: out of a dead end, along the main road, into the target's dead end.
PathPlace nextPlace(PathPlace from, PathPlace target);

/// The valid place nearest to a tap, if it is near enough. Of two equally near, the later.
std::optional<PathPlace> tappedPlace(const WorldLayout& layout, Vec2 tap);

/// The button that someone at `position` stands on, if any.
std::optional<int> buttonAt(const WorldLayout& layout, Vec2 position);

}  // namespace veloria
