/*
 * Turns skeleton entries into three files for Spine: a JSON file with bones, slots, attachments
 * and animations, an atlas, and the PNG that the atlas describes. Each part is read once and
 * yields both a bone and a picture, tied together by the part's name. The JSON is in design units,
 * while atlas and PNG are in pixels at the atlas scale. The JSON text is put together from nested
 * strings, from the inside out.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "baker/Page.h"
#include "baker/Steps.h"

namespace baker {
namespace {

constexpr double kAtlasScale = 2;  // no figure is shown larger than 0.75 of its size, at 2.25 pixels to the unit
constexpr auto kRoot = "root";
constexpr auto kEaseInOut = "[0.37,0,0.63,1]";

/// A drawing that moves as one: a bone at the pivot, with one slot and one attachment of the same name.
/// Sources are drawn with y downwards, skeletons have it upwards.
struct Part {
    std::string name;
    std::string parent;
    double pivotX = 0;
    double pivotY = 0;
    Box box;
    double opacity = 1;
};

/// A kind of track: its element in a source, its place in the skeleton file, and how a key's values are written.
struct Channel {
    std::string_view element;
    const char* group;
    const char* timeline;
    size_t valuesPerKey;
    // Gets a pointer to the key's first value and may read as many as `valuesPerKey` says.
    std::string (*write)(const double* values);
};

// White with the opacity as alpha: 0.5 gives "ffffff80". Without the clamp, 1.5 would give three
// hexadecimal digits instead of two.
std::string colourField(double opacity) {
    return fmt::format(R"("color":"ffffff{:02x}")", std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
}

std::string pairFields(const double* values) { return fmt::format(R"("x":{:g},"y":{:g})", values[0], values[1]); }

constexpr Channel kChannels[] = {
    {"rotate", "bones", "rotate", 1, [](const double* values) { return fmt::format(R"("angle":{:g})", *values); }},
    {"move", "bones", "translate", 2, pairFields},
    {"scale", "bones", "scale", 2, pairFields},
    {"fade", "slots", "color", 1, [](const double* values) { return colourField(*values); }},
};

/// JSON values by key.
using Members = std::map<std::string, std::string>;

// Values are inserted as they stand and must already be JSON, with quotes where they are strings.
// The map sorts the keys, so equal content gives equal text.
std::string jsonObject(const Members& members) {
    std::vector<std::string> fields;
    for (const auto& [key, value] : members) fields.push_back(fmt::format(R"("{}":{})", key, value));
    return fmt::format("{{{}}}", fmt::join(fields, ",\n"));
}

std::string jsonArray(const std::vector<std::string>& items) { return fmt::format("[{}]", fmt::join(items, ",")); }

Part readPart(const Entry& entry) {
    entry.allowOnly({"name", "parent", "pivot", "box", "opacity"});
    const auto pivot = entry.numbers("pivot", 2);
    const std::string parent = entry.has("parent") ? entry.text("parent") : kRoot;
    return {entry.name(), parent, pivot[0], pivot[1], boxOf(entry, "box"), entry.number("opacity", 1)};
}

/// Parents come before their children, whatever the order of drawing.
void appendBones(std::vector<std::string>& bones, const std::vector<Part>& parts, const Part& parent) {
    for (const Part& part : parts) {
        if (part.parent != parent.name) continue;
        bones.push_back(fmt::format(R"({{"name":"{}","parent":"{}","x":{:g},"y":{:g}}})", part.name, part.parent,
                                    part.pivotX - parent.pivotX, parent.pivotY - part.pivotY));
        appendBones(bones, parts, part);
    }
}

std::string attachment(const Part& part) {
    const auto [x, y, width, height] = part.box;
    // The place is that of the box's centre, seen from the pivot. A box at 10,20 of 40 x 60 with
    // its pivot at 30,70 gives x 0 and y 20, so the centre lies above the pivot.
    return fmt::format(R"({{"x":{:g},"y":{:g},"width":{:g},"height":{:g}}})", x + width / 2 - part.pivotX,
                       part.pivotY - y - height / 2, width, height);
}

/// The track's keys, `repeat` times over, spread evenly across the animation.
std::string timeline(const Entry& track, const Channel& channel, double seconds) {
    track.allowOnly({"part", "keys", "repeat", "linear"});
    const std::vector<double> values = track.numbers("keys");
    if (values.size() % channel.valuesPerKey != 0) track.fail("the keys are pairs of numbers");
    const size_t spans = values.size() / channel.valuesPerKey - 1;
    // At least 1, so that a single key is written at the start and at the end, and the time below
    // is not divided by zero.
    const size_t last = std::max<size_t>(1, spans * static_cast<size_t>(track.number("repeat", 1)));
    const std::string curve = track.has("linear") ? "" : fmt::format(R"(,"curve":{})", kEaseInOut);
    std::vector<std::string> keys;
    for (size_t i = 0; i <= last; ++i) {
        // Where two rounds meet, the first key of the next replaces the last key of the one
        // before. Keys "0 10 0" repeated twice give 0, 10, 0, 10, 0 at even steps; the last key
        // itself appears only at the very end.
        const size_t key = i == last || spans == 0 ? spans : i % spans;
        keys.push_back(fmt::format(R"({{"time":{:.4f},{}{}}})", seconds * i / last,
                                   channel.write(&values[key * channel.valuesPerKey]), curve));
    }
    return jsonArray(keys);
}

/// A later track replaces an earlier one of the same part and kind, so an animation can vary what it is `like`.
std::string animation(const Entry& entry, const std::vector<Part>& parts) {
    std::map<std::string, std::map<std::string, Members>> timelines;  // by group, then by part
    for (const Entry& track : entry.children()) {
        const auto channel = std::ranges::find(kChannels, track.kind(), &Channel::element);
        if (channel == std::end(kChannels)) track.fail(fmt::format("<{}> is no kind of track", track.kind()));
        const std::string part = track.text("part");
        if (std::ranges::count(parts, part, &Part::name) == 0) track.fail("no part is named " + part);
        // The channel decides where the track lands, so a turning and a moving track of one part
        // stand side by side.
        timelines[channel->group][part][channel->timeline] = timeline(track, *channel, entry.number("seconds"));
    }
    Members groups;
    for (const auto& [group, byPart] : timelines) {
        Members members;
        for (const auto& [part, tracks] : byPart) members[part] = jsonObject(tracks);
        groups[group] = jsonObject(members);
    }
    return jsonObject(groups);
}

std::string skeletonJson(const Entry& entry, const std::vector<Part>& parts) {
    // Every bone descends from the root, so a negative scale there mirrors the whole figure.
    std::vector bones{fmt::format(R"({{"name":"{}","scaleX":{}}})", kRoot, entry.has("mirrored") ? -1 : 1)};
    appendBones(bones, parts, {kRoot});
    // Names are unique, so each part is added at most once, and a shortfall means an unknown
    // parent or parts that are parents of each other.
    if (bones.size() != parts.size() + 1) entry.fail("a part's parent does not exist");
    std::vector<std::string> slots;
    Members skin;
    // Slots follow the order of the source, which is the order of drawing, unlike the bones.
    for (const Part& part : parts) {
        slots.push_back(fmt::format(R"({{"name":"{0}","bone":"{0}","attachment":"{0}",{1}}})", part.name,
                                    colourField(part.opacity)));
        // The outer name is the slot, the inner one the attachment.
        skin[part.name] = jsonObject({{part.name, attachment(part)}});
    }
    Members animations;
    for (const Entry& child : entry.all("animation")) animations[child.name()] = animation(child, parts);
    return jsonObject({{"bones", jsonArray(bones)},
                       {"slots", jsonArray(slots)},
                       {"skins", jsonObject({{"default", jsonObject(skin)}})},
                       {"animations", jsonObject(animations)}});
}

// Places and sizes leave out the rim, and nothing is rotated or trimmed, so the original size
// equals the packed one.
std::string atlasText(const Page& page, const std::string& texture) {
    std::string text = fmt::format("\n{}\nsize: {},{}\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n",
                                   texture, page.width, page.height);
    for (const auto& [picture, x, y, width, height] : page.regions) {
        text += fmt::format(
            "{0}\n  rotate: false\n  xy: {1}, {2}\n  size: {3}, {4}\n  orig: {3}, {4}\n  offset: 0, 0\n  index: -1\n",
            picture.name, x, y, width, height);
    }
    return text;
}

void planSkeleton(Plan& plan, const Entry& entry, const Drawings& drawings) {
    std::vector<Part> parts;
    std::vector<Picture> pictures;
    for (const Entry& child : entry.all("part")) {
        const Part part = readPart(child);
        // A part called like the root could be its own parent, and appendBones would then never
        // end. Two parts of one name would have their children added twice.
        if (part.name == kRoot || std::ranges::count(parts, part.name, &Part::name)) child.fail("the name is taken");
        parts.push_back(part);
        pictures.push_back(drawings.picture(child.origin(), part.name, part.box, child.content()));
    }
    const std::string stem = "spine/" + entry.name();
    // A part of 40 x 60 units takes 80 x 120 pixels, while its attachment keeps the size in units.
    Page page = Page::packed(entry.origin(), pictures, kAtlasScale);
    plan.addText(entry.origin(), stem + ".json", skeletonJson(entry, parts));
    plan.addText(entry.origin(), stem + ".atlas", atlasText(page, entry.name() + ".png"));
    // Moves the page away, so the atlas text has to be made first.
    plan.add(renderJob(entry.origin(), stem + ".png", std::move(page)));
}

}  // namespace

void planSkeletons(Plan& plan, std::span<const Entry> sources, const Drawings& drawings) {
    for (const Entry& entry : entriesOf(sources, "skeleton")) planSkeleton(plan, entry, drawings);
}

}  // namespace baker
