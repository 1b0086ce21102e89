#pragma once

#include <complex>
#include <map>

#include "baker/Source.h"

namespace baker {

/// A point of a map, y upwards.
using Spot = std::complex<double>;

/// The pairs of numbers of an attribute.
std::vector<Spot> spotsOf(const Entry& entry, const char* attribute);

/// A point of the main road, or with a `road` above 0 a step of the dead end that leaves it there.
struct Place {
    int point = 0;
    int road = 0;

    auto operator<=>(const Place&) const = default;
};

struct RoadPoint {
    enum Move { Walk = 0, Stairs = 1, LeftLadder = 3, Hidden = 4, RightLadder = 5 };

    bool onLadder() const { return move == LeftLadder || move == RightLadder; }

    Spot spot;
    int z = 300;
    int move = Walk;
    bool valid = true;
    bool turnable = true;
    bool altFacing = false;
};

/// Every point of a <map>, from its <road> and <points> elements.
class Roads {
public:
    explicit Roads(const Entry& map);

    /// The places that an attribute lists. Fails on one that the map does not have.
    std::vector<Place> places(const Entry& entry, const char* attribute) const;
    std::vector<Spot> spots(const Entry& entry, const char* attribute) const;
    /// The main road, and each dead end from its fork, in walking order.
    std::vector<std::vector<RoadPoint>> lines() const;

    std::map<Place, RoadPoint> points;

private:
    void lay(const Entry& road);
    void mark(const Entry& marks);
};

}  // namespace baker
