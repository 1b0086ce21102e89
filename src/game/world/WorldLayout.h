#pragma once

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace veloria {

using namespace engine;

/// A place on a world's path. Road 0 is the main road; roads 1, 2 … of one point are the steps of a dead end that
/// leaves it there. Of two places, the smaller is the one nearer to the entry.
struct PathPlace {
    int point = 0;
    int road = 0;

    auto operator<=>(const PathPlace&) const = default;
};

enum class MoveType { Walk = 0, Stairs = 1, LeftLadder = 3, Hidden = 4, RightLadder = 5 };

constexpr bool isLadder(MoveType type) { return type == MoveType::LeftLadder || type == MoveType::RightLadder; }

struct PathPoint {
    Vec2 position;
    int zOrder = 0;  ///< of the heroine
    MoveType moveType = MoveType::Walk;
    bool valid = false;      ///< a tap may choose it
    bool turnable = true;    ///< she turns for a step onto it
    bool altFacing = false;  ///< two kinds of step from it show another side of her
};

/// Where the gate monster waits for a group of stages to be cleared.
struct GateStand {
    std::optional<PathPlace> blocks;
    Vec2 position;
};

/// A picture, particle file or figure of the scenery, and how it moves. See assets/README.md.
struct DecorItem {
    std::string resource;
    std::string animation;  ///< makes it a figure
    Placement placement;
    bool flipped = false;
    std::string motion;
    float wait = 0;     ///< before the motion starts
    float seconds = 0;  ///< of a twinkle's fade
    int low = 0;        ///< the opacity that a twinkle fades to
};

/// One slice of the painted background.
struct MapImage {
    std::string file;
    Rect area;
};

inline constexpr int kPrologue = 0;

/// A world's map, baked from assets/maps together with its painting. Positions are those of the map node.
struct WorldLayout {
    /// `world` is 1 to 7, or kPrologue.
    static WorldLayout load(int world);

    const PathPoint& operator[](PathPlace place) const { return points.at(place); }
    /// Button j is that of stage j + 1; the last one is the exit gate.
    int gateButton() const { return firstButton + static_cast<int>(buttonPositions.size()) - 1; }
    Vec2 buttonPosition(int button) const { return buttonPositions.at(button - firstButton); }
    /// Holds a focus stage between the entry and the exit gate. A negative one stays.
    int clampStage(int stage) const;
    /// Where the heroine stands when a clamped stage is in focus.
    PathPlace stageStart(int stage) const;
    /// A group of another world blocks nothing.
    GateStand gateStand(int group) const;

    std::string ambienceFile;  ///< like the sheet, empty where there is none
    std::string musicFile;
    std::string sheetFile;
    Size contentSize;
    std::map<PathPlace, PathPoint> points;
    int pathPointCount = 0;  ///< taps reach the points below this
    int firstButton = 0;
    std::vector<Vec2> buttonPositions;
    std::vector<PathPlace> stageStarts;  ///< the entry, each stage, the exit gate
    PathPlace fallbackStart;
    std::map<int, GateStand> gateStands;  ///< by group
    Vec2 monsterRest;
    std::vector<MapImage> images;
    std::vector<DecorItem> decor;
};

}  // namespace veloria
