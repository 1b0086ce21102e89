/*
 * Reads a world's map file into a WorldLayout and answers questions about where stages start and
 * where the monster stands. The small readers each turn one JSON object into one value, and load
 * puts them together, throwing if there is no usable document. The lists of buttons and starts
 * keep the file's order, because they are looked up by position. The lookups fall back to values
 * from the same file when there is no stage or no stand to be found.
 */
#include "game/world/WorldLayout.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Files.h"
#include "game/app/Json.h"

namespace veloria {
namespace {

Vec2 readVector(const Json& value) { return {value["x"].real(), value["y"].real()}; }
Size readSize(const Json& value) { return {value["width"].real(), value["height"].real()}; }
PathPlace readPlace(const Json& value) { return {value["point"].integer(), value["road"].integer()}; }

// The move number is cast straight to MoveType without a check, so the numbers in the file must be
// those of the enum.
PathPoint readPoint(const Json& point) {
    return {readVector(point),        point["z"].integer(),        MoveType{point["move"].integer()},
            point["valid"].boolean(), point["turnable"].boolean(), point["altFacing"].boolean()};
}

// The blocked place is optional: a stand without one gives the monster a position but closes no
// road.
GateStand readStand(const Json& stand) {
    return {stand["blocks"].exists() ? std::optional(readPlace(stand["blocks"])) : std::nullopt, readVector(stand)};
}

// Only the tag and the opacity name a fallback here: no tag, and fully opaque.
DecorItem readDecor(const Json& item) {
    const Vec2 scale = readVector(item["scale"]);
    return {.resource = item["name"].text(),
            .animation = item["animation"].text(),
            .placement = {.at = readVector(item),
                          .z = item["z"].integer(),
                          .tag = item["tag"].integer(kNoTag),
                          .anchor = readVector(item["anchor"]),
                          .scaleX = scale.x,
                          .scaleY = scale.y,
                          .opacity = item["opacity"].integer(kOpaque)},
            .flipped = item["flip"].integer() != 0,
            .motion = item["motion"].text(),
            .wait = static_cast<float>(item["wait"].real()),
            .seconds = static_cast<float>(item["seconds"].real()),
            .low = item["low"].integer()};
}

}  // namespace

WorldLayout WorldLayout::load(int world) {
    const std::string file = fmt::format("maps/world_{}.json", world);
    const std::optional<Json> document = Json::parse(files().readAsset(file).value_or(""));
    // Unlike a picture, a road has no placeholder.
    if (!document) throw std::runtime_error(file + " is missing or broken");
    const Json& map = *document;

    WorldLayout layout;
    layout.ambienceFile = map["ambience"].text();
    layout.musicFile = map["music"].text();
    layout.sheetFile = map["sheet"].text();
    layout.contentSize = readSize(map);
    layout.pathPointCount = map["pathPointCount"].integer();
    layout.firstButton = map["firstButton"].integer();
    layout.fallbackStart = readPlace(map["fallbackStart"]);
    layout.monsterRest = readVector(map["monsterRest"]);
    // One object holds both the key, its point and road, and the data. If a place occurs twice,
    // the later entry replaces the earlier.
    for (const Json& point : map["points"].objects()) layout.points[readPlace(point)] = readPoint(point);
    for (const Json& button : map["buttons"].objects()) layout.buttonPositions.push_back(readVector(button));
    // The first entry belongs to stage firstButton and the rest follow in order, as stageStart
    // counts from there; an entry left out would shift all those behind it.
    for (const Json& start : map["starts"].objects()) layout.stageStarts.push_back(readPlace(start));
    for (const Json& stand : map["stands"].objects()) layout.gateStands[stand["group"].integer()] = readStand(stand);
    for (const Json& item : map["decor"].objects()) layout.decor.push_back(readDecor(item));
    for (const Json& image : map["images"].objects()) {
        layout.images.push_back({image["name"].text(), {readVector(image), readSize(image)}});
    }
    return layout;
}

// A negative number means no stage and passes unchanged. With firstButton 20 and the gate at 40,
// stage 5 becomes 20, 60 becomes 41, and -1 stays -1.
int WorldLayout::clampStage(int stage) const {
    return stage < 0 ? stage : std::clamp(stage, firstButton, gateButton() + 1);
}

PathPlace WorldLayout::stageStart(int stage) const {
    // at() throws for a stage outside the list, also for one below firstButton, whose index wraps
    // round to a huge number. In the example of 20 and 40, the list needs 22 entries to cover all
    // that clampStage can return.
    return stage < 0 ? fallbackStart : stageStarts.at(stage - firstButton);
}

GateStand WorldLayout::gateStand(int group) const {
    const auto found = gateStands.find(group);
    // A group without a stand of its own leaves the monster at its resting place, blocking
    // nothing.
    return found != gateStands.end() ? found->second : GateStand{std::nullopt, monsterRest};
}

}  // namespace veloria
