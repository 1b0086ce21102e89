/*
 * Writes the SVG of a map's painting. The road lines are split into runs of ladder, stairs and
 * open road, which become paths that the painting can refer to. A Painter then goes through the
 * painting's children: it copies ordinary elements and, for the three placing kinds, puts scaled
 * copies of their children on spots it works out. Spots are complex numbers with y upwards, turned
 * over in inSvg(). Random choices start from a seed per element.
 */
#include "baker/MapPainting.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "baker/Drawings.h"
#include "baker/Random.h"

namespace baker {
namespace {

using Line = std::vector<Spot>;
using StepTest = bool (*)(const RoadPoint& from, const RoadPoint& to);

bool isLadder(const RoadPoint& from, const RoadPoint& to) { return from.onLadder() && to.onLadder(); }
bool isStairs(const RoadPoint& from, const RoadPoint& to) {
    return from.move == RoadPoint::Stairs && to.move == RoadPoint::Stairs;
}
// A step counts as hidden only when both its ends are, so the road runs on to the first hidden
// point. Stairs belong to the open road too.
bool isInTheOpen(const RoadPoint& from, const RoadPoint& to) {
    return !isLadder(from, to) && (from.move != RoadPoint::Hidden || to.move != RoadPoint::Hidden);
}

/// The unbroken runs of steps that pass the test.
std::vector<Line> stretches(const Roads& roads, StepTest wanted) {
    std::vector<Line> runs;
    for (const std::vector<RoadPoint>& line : roads.lines()) {
        bool running = false;
        for (size_t i = 1; i < line.size(); ++i) {
            // With steps no, yes, yes, no, yes over points 0 to 5, the runs are 1 2 3 and 4 5; a
            // run thus has at least two spots.
            const bool wasRunning = std::exchange(running, wanted(line[i - 1], line[i]));
            if (running && !wasRunning) runs.push_back({line[i - 1].spot});
            if (running) runs.back().push_back(line[i].spot);
        }
    }
    return runs;
}

std::string inSvg(Spot spot) { return fmt::format("{:.1f} {:.1f}", spot.real(), -spot.imag()); }

/// With rounded corners.
std::string pathOf(std::string_view id, const std::vector<Line>& runs) {
    std::string data;
    for (const Line& run : runs) {
        data += "M" + inSvg(run.front());
        // Points A B C D give M A, Q B to the middle of BC, Q C to the middle of CD, L D; two
        // points give a straight line.
        for (size_t i = 1; i + 1 < run.size(); ++i)
            data += fmt::format("Q{} {}", inSvg(run[i]), inSvg((run[i] + run[i + 1]) / 2.0));
        data += "L" + inSvg(run.back());
    }
    return fmt::format(R"(<path id="{}" fill="none" d="{}"/>)", id, data);
}

class Painter {
public:
    // `taken` is computed from `sites` and `open`, so it must stay declared after them. Both
    // arguments are kept by reference and have to outlive the painter.
    Painter(const Roads& roads, const std::vector<Spot>& sites)
        : roads(roads), sites(sites), open(stretches(roads, isInTheOpen)), taken(groundEvery(5)) {}

    std::string paint(const Entry& element) const {
        if (element.kind() != "along" && element.kind() != "strew" && element.kind() != "on")
            return markupOf(element.node());
        // Each element has a generator of its own, so editing one does not shift the others.
        Random random(static_cast<unsigned>(element.number("seed", 1)));
        Line spots = element.kind() == "on"      ? roads.spots(element, "at")
                     : element.kind() == "along" ? along(element, random)
                                                 : strew(element, random);
        // Highest first, so that what stands lower on the map is drawn in front.
        std::ranges::stable_sort(spots, std::greater{}, [](Spot spot) { return spot.imag(); });

        const std::vector<Entry> choices = element.children();
        if (choices.empty()) element.fail("there is nothing to repeat");
        const auto scale = element.has("scale") ? element.numbers("scale", 2) : std::vector{1.0, 1.0};
        std::string markup;
        for (const Spot spot : spots) {
            const Entry& choice = choices[static_cast<size_t>(random.between(0, static_cast<double>(choices.size())))];
            markup += fmt::format(R"svg(<g transform="translate({}) scale({:.2f})">{}</g>)svg", inSvg(spot),
                                  random.between(scale[0], scale[1]), markupOf(choice.node()));
        }
        return markup;
    }

private:
    /// The sites, and points of the road that are `spacing` apart.
    Line groundEvery(double spacing) const {
        Line spots = sites;
        for (const Line& run : open) {
            // Carries the remainder over corners: with spacing 5 and steps of 12 and 8, points
            // fall at 0, 5 and 10, then 3 into the next step.
            double due = 0;
            for (size_t i = 1; i < run.size(); ++i) {
                const Spot step = run[i] - run[i - 1];
                for (; due < std::abs(step); due += spacing)
                    spots.push_back(run[i - 1] + step * (due / std::abs(step)));
                due -= std::abs(step);
            }
            spots.push_back(run.back());
        }
        return spots;
    }

    Line along(const Entry& element, Random& random) const {
        element.allowOnly({"every", "spread", "seed", "scale"});
        const double spread = element.number("spread", 0);
        // With a spacing of 0, groundEvery() would never reach the end of a step.
        Line spots = groundEvery(std::max(element.number("every"), 1.0));
        for (Spot& spot : spots) spot += Spot{random.between(-spread, spread), random.between(-spread, spread) / 2};
        return spots;
    }

    Line strew(const Entry& element, Random& random) const {
        element.allowOnly({"count", "area", "clear", "near", "tall", "gap", "seed", "scale"});
        const Box area = boxOf(element, "area");
        const double clear = element.number("clear", 0);
        const Spot tall{0, element.number("tall", 0)};
        Line spots;
        // `count` is the number of tries; spots that fail a test are not replaced.
        for (int attempt = 0; attempt < element.number("count"); ++attempt) {
            const Spot foot{area.x + random.between(0, area.width), area.y + random.between(0, area.height)};
            const double away = distanceTo(taken, foot);
            // Foot, middle and top of a thing this tall must each keep clear of road and sites.
            const bool hidesNothing =
                std::min({away, distanceTo(taken, foot + tall / 2.0), distanceTo(taken, foot + tall)}) >= clear;
            if (hidesNothing && away <= element.number("near", away) &&
                distanceTo(spots, foot) >= element.number("gap", 0)) {
                spots.push_back(foot);
            }
        }
        return spots;
    }

    // With no spots the distance is huge, so the first one passes the gap test.
    static double distanceTo(const Line& spots, Spot from) {
        double nearest = std::numeric_limits<double>::max();
        for (const Spot spot : spots) nearest = std::min(nearest, std::norm(spot - from));
        return std::sqrt(nearest);
    }

    const Roads& roads;
    const Line& sites;
    std::vector<Line> open;
    Line taken;
};

}  // namespace

std::string paintMap(const Entry& painting, const Roads& roads, const std::vector<Spot>& sites) {
    std::string markup =
        fmt::format("<defs>{}{}{}</defs>", pathOf("road", stretches(roads, isInTheOpen)),
                    pathOf("steps", stretches(roads, isStairs)), pathOf("ladders", stretches(roads, isLadder)));
    const Painter painter(roads, sites);
    for (const Entry& element : painting.children()) markup += painter.paint(element);
    return markup;
}

}  // namespace baker
