/*
 * Turns each map entry into a JSON layout and the pictures its painting is cut into. planMaps()
 * first records the box of each picture in the sources, as a decor's anchor may depend on it, then
 * reads the map's roads and passes them to helpers that return finished members of the layout. The
 * JSON is put together from plain strings. planSlices() differs from the other helpers in that it
 * also adds jobs to the plan.
 */
#include <fmt/format.h>

#include "baker/MapPainting.h"
#include "baker/Steps.h"

namespace baker {
namespace {

/// Pieces of JSON: the members of an object, or the elements of an array.
using Pieces = std::vector<std::string>;
using PictureBoxes = std::map<std::string, Box>;

std::string object(const Pieces& members) { return fmt::format("{{{}}}", fmt::join(members, ",")); }
std::string member(std::string_view key, const auto& value) { return fmt::format("\"{}\":{}", key, value); }
// The value is not escaped, so it must hold no quote or backslash.
std::string text(std::string_view key, const std::string& value) { return member(key, '"' + value + '"'); }
std::string list(std::string_view key, const Pieces& elements) {
    return member(key, fmt::format("[\n{}]", fmt::join(elements, ",\n")));
}
// No braces around them, so that further members can join them in one object.
std::string members(Spot spot) { return fmt::format(R"("x":{:.4f},"y":{:.4f})", spot.real(), spot.imag()); }
std::string members(Place place) { return fmt::format(R"("point":{},"road":{})", place.point, place.road); }
std::string sizeMembers(Spot size) { return member("width", size.real()) + "," + member("height", size.imag()); }

std::string pointList(const Roads& roads) {
    Pieces points;
    for (const auto& [place, point] : roads.points) {
        points.push_back(object({members(place), members(point.spot), member("z", point.z), member("move", point.move),
                                 member("valid", point.valid), member("turnable", point.turnable),
                                 member("altFacing", point.altFacing)}));
    }
    return list("points", points);
}

std::string stageLists(const Entry& map, const Roads& roads) {
    Pieces starts;
    Pieces buttons;
    for (const Entry& stages : map.all("stages")) {
        // `starts` runs on over several `stages` elements, so only the map's very first place
        // lacks a button: 3 places give 3 starts and 2 buttons, and button i belongs to start i +
        // 1.
        for (const Place place : roads.places(stages, "at")) {
            // The first place is the entry, which has no button.
            if (!starts.empty()) buttons.push_back(object({members(roads.points.at(place).spot)}));
            starts.push_back(object({members(place)}));
        }
    }
    for (const Entry& button : map.all("button")) {
        // Indexes count from the map's first button: with first-button 20, index 23 is slot 3.
        // This only moves a button that a stage already made.
        const auto index = static_cast<int>(button.number("index") - map.number("first-button"));
        if (index < 0 || index >= std::ssize(buttons)) button.fail("the map has no such button");
        buttons[index] = object({members(spotsOf(button, "at")[0])});
    }
    return list("starts", starts) + "," + list("buttons", buttons);
}

std::string standList(const Entry& map, const Roads& roads) {
    std::map<int, Spot> spots;
    std::map<int, Place> blocked;
    for (const Entry& monster : map.all("monster")) {
        // `group` lives through the whole loop: first-group 5 with three blocked places gives
        // groups 5, 6 and 7.
        for (auto group = static_cast<int>(monster.number("first-group"));
             const Place place : roads.places(monster, "blocks")) {
            spots[group] = roads.points.at(place).spot;
            blocked[group++] = place;
        }
    }
    // Runs after the monsters, so that a stand overrides the spot of the same group, which still
    // blocks its place. A stand with a new group blocks nothing.
    for (const Entry& stand : map.all("stand"))
        spots[static_cast<int>(stand.number("group"))] = roads.spots(stand, "on").at(0);

    Pieces stands;
    for (const auto& [group, spot] : spots) {
        Pieces stand{member("group", group), members(spot)};
        if (blocked.contains(group)) stand.push_back(member("blocks", object({members(blocked[group])})));
        stands.push_back(object(stand));
    }
    return list("stands", stands);
}

std::vector<Spot> decorSpots(const Entry& decor, const Roads& roads) {
    std::vector<Spot> spots = decor.has("on") ? roads.spots(decor, "on") : spotsOf(decor, "at");
    for (Spot& spot : spots) spot += decor.has("offset") ? spotsOf(decor, "offset")[0] : 0;
    return spots;
}

/// Unless it is given, a picture's anchor is the origin of its drawing.
Spot anchorOf(const Entry& decor, const PictureBoxes& boxes) {
    if (decor.has("anchor")) return spotsOf(decor, "anchor")[0];
    // Without that ending the name is no picture, so there is no box to look up.
    if (!decor.name().ends_with(".png")) return 0;
    if (!boxes.contains(decor.name())) decor.fail("there is no such picture");
    const Box box = boxes.at(decor.name());
    // Fractions of the size from the lower left corner, while the box has y downwards. Box -4 -10
    // 8 12 gives 0.5 and 1 - 10/12 = 0.17: its lower edge is at y 2, a sixth of the height below
    // the origin.
    return {-box.x / box.width, 1 + box.y / box.height};
}

std::string decorList(const Entry& map, const Roads& roads, const PictureBoxes& boxes) {
    Pieces items;
    for (const Entry& decor : map.all("decor")) {
        decor.allowOnly({"name", "at", "on", "offset", "z", "anchor", "scale", "flip", "opacity", "tag", "animation",
                         "motion", "wait", "seconds", "low", "site"});
        // One number serves both axes, two are x and y.
        const std::vector<double> scale = decor.has("scale") ? decor.numbers("scale") : std::vector{1.0};
        Pieces shared{member("anchor", object({members(anchorOf(decor, boxes))})), member("z", decor.number("z")),
                      member("scale", object({members(Spot{scale.at(0), scale.back()})}))};
        for (const char* key : {"name", "animation", "motion"}) {
            if (decor.has(key)) shared.push_back(text(key, decor.text(key)));
        }
        // Attributes not given are left out of the JSON; these are numbers, the ones above are
        // quoted.
        for (const char* key : {"flip", "opacity", "tag", "wait", "seconds", "low"}) {
            if (decor.has(key)) shared.push_back(member(key, decor.number(key)));
        }
        for (const Spot spot : decorSpots(decor, roads)) {
            items.push_back(object({members(spot), fmt::format("{}", fmt::join(shared, ","))}));
        }
    }
    return list("decor", items);
}

/// Plans the painting, cut across its longer side, and lists where the slices go.
std::string planSlices(Plan& plan, const Entry& map, const Roads& roads, const Drawings& drawings) {
    // Where something stands counts as occupied ground: the rest spot and the decor marked with
    // `site`.
    std::vector<Spot> sites = spotsOf(map, "rest");
    for (const Entry& decor : map.all("decor")) {
        if (decor.has("site")) std::ranges::copy(decorSpots(decor, roads), std::back_inserter(sites));
    }
    std::string markup;
    for (const Entry& painting : map.all("painting")) markup += paintMap(painting, roads, sites);

    const std::vector<std::string> names = splitWords(map.text("images"));
    // The canvas is a corner and a size; by default it starts at the origin with the size of the
    // map.
    const auto canvas = map.has("canvas") ? spotsOf(map, "canvas") : std::vector{Spot{}, spotsOf(map, "size")[0]};
    const Spot whole = canvas.back();
    // A canvas of 3000 by 1000 with three names has a stride of 1000 and 0, so slices of 1000 by
    // 1000 at x 0, 1000 and 2000. A square is cut by height.
    const Spot stride = (whole.real() > whole.imag() ? Spot{whole.real(), 0} : Spot{0, whole.imag()}) /
                        static_cast<double>(names.size());
    const Spot size = whole - stride * static_cast<double>(names.size() - 1);
    Pieces images;
    for (Spot corner = canvas.front(); const std::string& name : names) {
        const std::string file = "png/world/" + name + ".png";
        // The corner is the lower left with y upwards, the box starts at the top with y downwards:
        // corner y 0 and height 1000 give box y -1000.
        const Box box{corner.real(), -corner.imag() - size.imag(), size.real(), size.imag()};
        planPictureFile(plan, map.origin(), drawings.picture(map.origin(), file, box, markup));
        images.push_back(object({text("name", file), members(corner), sizeMembers(size)}));
        corner += stride;
    }
    return list("images", images);
}

}  // namespace

void planMaps(Plan& plan, std::span<const Entry> sources, const Drawings& drawings) {
    PictureBoxes boxes;
    // Taken from the sources as a whole, since a map may use a picture declared in another file.
    for (const Entry& picture : entriesOf(sources, "picture")) boxes[picture.name()] = pictureBox(picture);

    for (const Entry& map : entriesOf(sources, "map")) {
        map.allowOnly({"name", "size", "canvas", "images", "sheet", "music", "ambience", "first-button", "tap-points",
                       "fallback", "rest"});
        const Roads roads(map);
        Pieces layout{sizeMembers(spotsOf(map, "size")[0]),
                      member("pathPointCount", map.number("tap-points")),
                      member("firstButton", map.number("first-button")),
                      member("fallbackStart", object({members(roads.places(map, "fallback").at(0))})),
                      member("monsterRest", object({members(spotsOf(map, "rest")[0])})),
                      pointList(roads),
                      stageLists(map, roads),
                      standList(map, roads),
                      decorList(map, roads, boxes),
                      planSlices(plan, map, roads, drawings)};
        if (map.has("sheet")) layout.push_back(text("sheet", map.text("sheet") + ".plist"));
        for (const char* sound : {"music", "ambience"}) {
            if (map.has(sound)) layout.push_back(text(sound, "sound/veloria/" + map.text(sound) + ".m4a"));
        }
        plan.addText(map.origin(), "maps/" + map.name() + ".json", object(layout));
    }
}

}  // namespace baker
