/*
 * Reads a skeleton's JSON and atlas into data that figures share, and works out the easing between
 * keys. load() answers from a cache; a first request turns the atlas into named regions and then
 * reads bones, slots and animations in that order, because slots refer to bones by index and each
 * animation lays out its tracks by both. Absent values fall back to defaults, so a flawed file
 * still gives what it can. At most one fault is reported per load, and a file that yields no slot
 * is replaced by a placeholder figure.
 */
#include "engine/effect/SkeletonData.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <charconv>
#include <span>
#include <sstream>

#include "engine/core/Plist.h"
#include "engine/scene/Services.h"

namespace engine {
namespace {

using Json = rapidjson::Value;
using Regions = std::map<std::string, Picture, std::less<>>;

// Readers that take anything: what is absent or of another type is empty.

const Json& member(const Json& object, const char* name) {
    // Static because a reference to it is returned. Being null, it can be passed to the other
    // readers in turn, so lookups chain without checks.
    static const Json nothing;
    return object.IsObject() && object.HasMember(name) ? object[name] : nothing;
}

std::span<const Json> elements(const Json& array) {
    return array.IsArray() ? std::span(array.Begin(), array.Size()) : std::span<const Json>();
}

float number(const Json& value, float fallback = 0) { return value.IsNumber() ? value.GetFloat() : fallback; }

std::string text(const Json& value) { return value.IsString() ? value.GetString() : ""; }

void forEachMember(const Json& object, const auto& visit) {
    if (!object.IsObject()) return;
    for (const auto& each : object.GetObject()) visit(text(each.name), each.value);
}

Vec2 point(const Json& object, const char* x, const char* y, float fallback) {
    // The fallback applies to each coordinate by itself: a scale that gives only x as 2 is read as
    // {2, 1}.
    return {number(member(object, x), fallback), number(member(object, y), fallback)};
}

/// "rrggbbaa"
Tint readColor(const Json& object) {
    const std::string hex = text(member(object, "color"));
    // Opaque white, which remains when there is no colour, since from_chars leaves its target
    // alone if it finds no number.
    std::uint32_t rgba = 0xffffffff;
    std::from_chars(hex.data(), hex.data() + hex.size(), rgba, 16);
    // The cast keeps the lowest eight bits: of ff800040, byte(24) is ff, byte(16) is 80 and
    // byte(0) is 40.
    const auto byte = [&](int shift) { return static_cast<std::uint8_t>(rgba >> shift); };
    return Tint::of({byte(24), byte(16), byte(8)}, byte(0));
}

BonePose readPose(const Json& object) {
    return {point(object, "x", "y", 0), number(member(object, "rotation")), point(object, "scaleX", "scaleY", 1)};
}

Curve readCurve(const Json& curve) {
    const auto handles = elements(curve);
    // A curve is an array of four numbers or a word. An array of another length counts as linear.
    if (handles.size() != 4) return {text(curve) == "stepped" ? Curve::Kind::Stepped : Curve::Kind::Linear};
    return {Curve::Kind::Bezier, {number(handles[0]), number(handles[1])}, {number(handles[2]), number(handles[3])}};
}

/// After a blank line comes the name of a page; other lines without a colon name a region.
Regions readAtlas(std::string_view name, const std::string& source) {
    Regions regions;
    // Null means that the next line with text names a page. Page, region and corner carry over
    // from line to line, so the order of lines matters.
    Texture* page = nullptr;
    std::string region;
    Vec2 corner;
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with('\r')) line.pop_back();
        // Without a colon, npos + 1 wraps round to 0 and the whole line is parsed; the branches
        // that use the numbers are reached only by lines with a colon.
        const auto numbers = Plist{.text = line.substr(line.find(':') + 1)}.numbers();
        if (line.empty()) {
            page = nullptr;
            region.clear();
        } else if (!page) {
            page = pictures().texture(besideAsset(name, line));
        } else if (line.find(':') == std::string::npos) {
            region = line;
        } else if (numbers.size() == 2 && line.find("xy:") != std::string::npos) {
            // Kept until the size line, which completes the region, so the corner has to come
            // first.
            corner = {numbers[0], numbers[1]};
        } else if (numbers.size() == 2 && line.find("size:") != std::string::npos && !region.empty()) {
            // A corner of 2, 4 and a size of 30, 40 cut out the pixels from {2, 4} to {32, 44}, as
            // a share of the page.
            regions[region] = {page, UvRect::of({corner, {numbers[0], numbers[1]}}, page->pixelSize())};
        }
    }
    return regions;
}

// Fills data that it does not own and that must outlive it. It notes faults without reporting
// them, so that readSkeleton() can choose a single report.
class SkeletonReader {
public:
    SkeletonReader(SkeletonData& data, Regions regions) : data_(data), regions_(std::move(regions)) {}

    void read(const Json& root) {
        for (const Json& bone : elements(member(root, "bones"))) {
            // The parent is looked up before this bone is added, so it can only be an earlier one.
            // A parent that is unknown or comes later gives -1, which makes the bone a root;
            // drawing in one forward pass depends on this.
            data_.bones.push_back({text(member(bone, "name")), boneIndex(member(bone, "parent")), readPose(bone)});
        }
        const Json& skin = member(member(root, "skins"), "default");
        for (const Json& slot : elements(member(root, "slots"))) readSlot(slot, skin);
        forEachMember(member(root, "animations"),
                      [this](const std::string& name, const Json& tracks) { readAnimation(name, tracks); });
    }

private:
    int boneIndex(const Json& name) const {
        const auto found = std::ranges::find(data_.bones, text(name), &SkeletonData::Bone::name);
        return found == data_.bones.end() ? -1 : static_cast<int>(found - data_.bones.begin());
    }

    void readSlot(const Json& json, const Json& skin) {
        SkeletonData::Slot slot{text(member(json, "name")), boneIndex(member(json, "bone")),
                                text(member(json, "attachment")), readColor(json)};
        // The slot is left out altogether, so that each stored slot has a valid bone index.
        if (slot.bone < 0) return note("no bone for slot " + slot.name);
        forEachMember(member(skin, slot.name.c_str()), [&](const std::string& name, const Json& attachment) {
            // Slots and animation keys ask for the attachment by its key in the skin; the picture
            // may have another name in the atlas.
            const std::string otherName = text(member(attachment, "name"));
            Picture picture = findRegion(otherName.empty() ? name : otherName);
            // The drawn size comes from the JSON and may differ from the region's pixels. An
            // absent width or height becomes 0.
            picture.size = {number(member(attachment, "width")), number(member(attachment, "height"))};
            slot.attachments[name] = {picture, readPose(attachment).transform()};
        });
        data_.slots.push_back(std::move(slot));
    }

    Picture findRegion(const std::string& name) {
        if (const auto found = regions_.find(name); found != regions_.end()) return found->second;
        note("no region " + name + " in its atlas");
        return {pictures().placeholder()};
    }

    void readAnimation(const std::string& name, const Json& json) {
        // Starts empty even if the name has occurred before, so a repeated animation replaces the
        // earlier one and does not add to its tracks.
        SkeletonAnimation& animation = data_.animations[name] = {};
        const auto keys = [&](const Json& tracks, const char* track, auto readValue) {
            // The type of the frames follows from what readValue returns; the call inside decltype
            // is never run.
            Keyframes<decltype(readValue(tracks))> frames;
            for (const Json& key : elements(member(tracks, track))) {
                frames.push_back({number(member(key, "time")), readValue(key), readCurve(member(key, "curve"))});
                // The duration is the time of the latest key in any track: keys at 0.5, 2 and 1.2
                // give 2.
                animation.duration = std::max(animation.duration, frames.back().time);
            }
            return frames;
        };
        // Goes through the skeleton's bones and not the file's tracks, so that track i belongs to
        // bone i and a bone without keys still has an empty track. The slots below follow the same
        // rule.
        for (const auto& bone : data_.bones) {
            const Json& tracks = member(member(json, "bones"), bone.name.c_str());
            animation.bones.push_back({
                keys(tracks, "rotate", [](const Json& key) { return number(member(key, "angle")); }),
                keys(tracks, "translate", [](const Json& key) { return point(key, "x", "y", 0); }),
                keys(tracks, "scale", [](const Json& key) { return point(key, "x", "y", 1); }),
            });
        }
        for (const auto& slot : data_.slots) {
            const Json& tracks = member(member(json, "slots"), slot.name.c_str());
            animation.slots.push_back({
                keys(tracks, "color", readColor),
                keys(tracks, "attachment", [](const Json& key) { return text(member(key, "name")); }),
            });
        }
    }

public:
    /// The first fault found, so that a broken file costs one line.
    std::string problem;

private:
    void note(std::string what) {
        if (problem.empty()) problem = std::move(what);
    }

    SkeletonData& data_;
    Regions regions_;
};

SkeletonData readSkeleton(std::string_view json, std::string_view atlas) {
    SkeletonData data{std::string(json)};
    rapidjson::Document document;
    // The iterative parser does not recurse, so deep nesting cannot exhaust the call stack. A file
    // that cannot be read becomes an empty text, which is a parse error like any other.
    document.Parse<rapidjson::kParseIterativeFlag>(files().readAsset(json).value_or("").c_str());
    std::string problem;
    if (!document.HasParseError()) {
        SkeletonReader reader(data, readAtlas(atlas, files().readAsset(atlas).value_or("")));
        reader.read(document);
        problem = std::move(reader.problem);
    }
    // Also true of JSON that parses but has no usable slot.
    if (data.slots.empty()) {
        reportAssetError(json, "missing or not a skeleton");
        // Throws away whatever was read in favour of one bone and one slot, whose default bone
        // index of 0 refers to that bone.
        data = {data.name, {{}}, {{}}};
        data.placeholder = true;
        data.slots.front().attachments[""] = {pictures().whole(pictures().placeholder())};
    } else if (!problem.empty()) {
        reportAssetError(json, problem);
    }
    // Has to follow the placeholder, which changes the counts. Skeleton indexes these tracks by
    // bone and slot without a check.
    data.still.bones.resize(data.bones.size());
    data.still.slots.resize(data.slots.size());
    return data;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view json, std::string_view atlas) {
    // Both paths form the key, so one JSON with two atlases gives two entries. A placeholder is
    // cached as well, so a broken file is read and reported once while its entry lasts.
    auto& cached = director().services().skeletons[std::string(json).append("|").append(atlas)];
    if (!cached) cached = std::make_shared<SkeletonData>(readSkeleton(json, atlas));
    return cached;
}

float Curve::ease(float t) const {
    // Zero keeps a stepped value at the earlier key until the next one is reached.
    if (kind != Kind::Bezier) return kind == Kind::Linear ? t : 0;
    // The cubic curve from {0, 0} to {1, 1}; the term of the starting point is zero and so left
    // out.
    const auto at = [this](float s) {
        const float r = 1 - s;
        return handleOut * (3 * r * r * s) + handleIn * (3 * r * s * s) + Vec2{1, 1} * (s * s * s);
    };
    float s = 0.5f;
    // Looks for the s whose x is t, which takes an x that rises with s. Eight halvings, from a
    // step of 0.25 down to about 0.002, bring s to within that last step.
    for (float step = 0.25f; step > 0.001f; step /= 2) s += at(s).x < t ? step : -step;
    return at(s).y;
}

}  // namespace engine
