/*
 * Builds the points of a map's roads from a few control points and lets other entries refer to
 * them by place. Roads are laid first, in their order in the source, since a dead end starts from
 * a point that must already exist. Marks then change the properties of existing points. Reading
 * places always checks them against the map, so later lookups can rely on them.
 */
#include "baker/Roads.h"

#include <fmt/core.h>

#include <optional>
#include <sstream>

namespace baker {
namespace {

struct Control {
    int index = 0;
    Spot spot;
    bool straight = false;  ///< from the control point before it
};

// The mark after the index chooses the shape: "7:120,45" is reached by a curve, "7|120,45" by a
// straight line.
Control readControl(const Entry& road, const std::string& word) {
    int index = 0;
    char mark = 0;
    double x = 0;
    double y = 0;
    if (std::sscanf(word.c_str(), "%d%c%lf,%lf", &index, &mark, &x, &y) != 4 || (mark != ':' && mark != '|')) {
        road.fail(fmt::format("'{}' is no control point", word));
    }
    return {index, {x, y}, mark == '|'};
}

/// The places of a word such as "7", "59-65" or "83.4-8".
std::vector<Place> readRange(const Entry& entry, const std::string& word) {
    std::istringstream text(word);
    // At the end of the text even a peek would set the fail bit and spoil a good word such as "7",
    // hence the test for it first.
    const auto skips = [&](char mark) { return !text.eof() && text.peek() == mark && text.ignore(); };
    Place place;
    text >> place.point;
    const bool inDeadEnd = skips('.') && text >> place.road;
    // The range runs over the last number given: "59-65" counts points, seven of them, while
    // "83.4-8" stays at point 83 and counts steps 4 to 8.
    int& counter = inDeadEnd ? place.road : place.point;
    int last = counter;
    if (skips('-')) text >> last;
    // The whole word must be used up, so "7x" fails, as does a falling range such as "9-3".
    if (text.fail() || !text.eof() || last < counter) entry.fail(fmt::format("'{}' is no place", word));

    std::vector<Place> range;
    for (; counter <= last; ++counter) range.push_back(place);
    return range;
}

// The direction must not be zero, as it is divided by its length.
Spot unit(Spot direction) { return direction / std::abs(direction); }

/// The point at `t` of the curve to control point `end`. It meets its curved neighbours without a corner.
Spot curvePoint(const std::vector<Control>& controls, size_t end, double t) {
    const Spot from = controls[end - 1].spot;
    const Spot chord = controls[end].spot - from;
    // The tangent at one end of the segment, where `neighbour` is the segment beyond that end.
    // Between two curves it halves the angle of their chords, so both arrive at the same
    // direction. The bounds are tested before the index is used.
    const auto tangent = [&](size_t neighbour) {
        if (controls[end].straight || neighbour == 0 || neighbour == controls.size() || controls[neighbour].straight) {
            return chord;
        }
        return unit(unit(chord) + unit(controls[neighbour].spot - controls[neighbour - 1].spot)) * std::abs(chord);
    };
    // A cubic Hermite curve. With the chord as both tangents it is an evenly paced line: at t =
    // 0.25 the terms are 0.15625 and 0.09375 of the chord, together 0.25.
    return from + chord * (t * t * (3 - 2 * t)) + (tangent(end - 1) * (1 - t) - tangent(end + 1) * t) * (t * (1 - t));
}

}  // namespace

std::vector<Spot> spotsOf(const Entry& entry, const char* attribute) {
    const std::vector<double> values = entry.numbers(attribute);
    if (values.empty() || values.size() % 2 != 0) entry.fail(fmt::format("'{}' needs pairs of numbers", attribute));
    std::vector<Spot> spots;
    for (size_t i = 0; i < values.size(); i += 2) spots.emplace_back(values[i], values[i + 1]);
    return spots;
}

Roads::Roads(const Entry& map) {
    for (const Entry& road : map.all("road")) lay(road);
    for (const Entry& marks : map.all("points")) mark(marks);
}

void Roads::lay(const Entry& road) {
    road.allowOnly({"from", "through"});
    const std::optional<Place> fork = road.has("from") ? std::optional(places(road, "from").at(0)) : std::nullopt;
    std::vector<Control> controls;
    // The fork serves as step 0, so the steps of a dead end must count from 1 or more.
    if (fork) controls.push_back({0, points[*fork].spot});
    for (const std::string& word : splitWords(road.text("through"))) controls.push_back(readControl(road, word));

    for (size_t end = 1; end < controls.size(); ++end) {
        const int first = controls[end - 1].index;
        const int last = controls[end].index;
        // Also keeps the division below from being by zero.
        if (last <= first) road.fail("the control points must count upwards");
        for (int index = first; index <= last; ++index) {
            const Place place = fork ? Place{fork->point, index} : Place{index, 0};
            // "0:0,0 4:80,0" puts points 0 to 4 at x = 0, 20, 40, 60 and 80. A control point
            // shared by two segments is set twice, to the same spot.
            points[place].spot = curvePoint(controls, end, static_cast<double>(index - first) / (last - first));
        }
    }
}

void Roads::mark(const Entry& marks) {
    marks.allowOnly({"at", "z", "move", "valid", "turnable", "alt-facing"});
    const std::vector<Place> listed = places(marks, "at");
    for (const Place place : listed) {
        RoadPoint& point = points[place];
        // A missing attribute keeps the present value, so several marks can add up on one point
        // and the later one wins.
        point.z = static_cast<int>(marks.number("z", point.z));
        point.move = static_cast<int>(marks.number("move", point.move));
        point.valid = marks.number("valid", point.valid) != 0;
        point.turnable = marks.number("turnable", point.turnable) != 0;
        // Comes after "valid" is read and overrides it. A ladder marked at "10-14" leaves 10 and
        // 14 invalid and 11 to 13 as they were.
        point.altFacing = marks.number("alt-facing", point.altFacing) != 0;
        const bool endsLadder =
            marks.has("move") && point.onLadder() && (place == listed.front() || place == listed.back());
        if (endsLadder || point.move == RoadPoint::Hidden) point.valid = false;
    }
}

std::vector<Place> Roads::places(const Entry& entry, const char* attribute) const {
    std::vector<Place> listed;
    for (const std::string& word : splitWords(entry.text(attribute))) {
        for (const Place place : readRange(entry, word)) {
            if (!points.contains(place)) entry.fail(fmt::format("the road has no place '{}'", word));
            listed.push_back(place);
        }
    }
    if (listed.empty()) entry.fail(fmt::format("'{}' needs a place", attribute));
    return listed;
}

std::vector<Spot> Roads::spots(const Entry& entry, const char* attribute) const {
    std::vector<Spot> listed;
    for (const Place place : places(entry, attribute)) listed.push_back(points.at(place).spot);
    return listed;
}

std::vector<std::vector<RoadPoint>> Roads::lines() const {
    std::vector<std::vector<RoadPoint>> all(1);
    // Places sort by point, then by step: 7, 7.1, 7.2, 8. So when step 1 comes up, the last point
    // of the main line is its fork, which is copied to start the new line.
    for (const auto& [place, point] : points) {
        if (place.road == 1) all.push_back({all.front().back()});
        (place.road == 0 ? all.front() : all.back()).push_back(point);
    }
    return all;
}

}  // namespace baker
