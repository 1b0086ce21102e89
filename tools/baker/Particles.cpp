/*
 * Turns particle entries into plist files for a particle system. Two tables map the attributes of
 * an entry to plist keys, and the same tables tell which attributes are allowed, so a new row is
 * enough to support another one. Each entry is checked first and written afterwards, since the
 * writing relies on the checks. The pictures must be planned before the particles, because a
 * texture is looked up among the outputs that the plan already has.
 */
#include <fmt/core.h>

#include <charconv>

#include "baker/Plist.h"
#include "baker/Steps.h"

namespace baker {
namespace {

constexpr int kBlendOne = 1;
constexpr int kBlendSourceAlpha = 770;
constexpr int kBlendOneMinusSourceAlpha = 771;

/// An attribute of one or two numbers, mostly a value and its variance, and the two keys that they go to.
struct Property {
    const char* attribute;
    const char* firstKey;
    const char* secondKey;
    // Stands in for the first number when the attribute is missing; the second is then 0.
    double fallback = 0;
};

constexpr Property kProperties[] = {
    {"life", "particleLifespan", "particleLifespanVariance", 1},
    {"angle", "angle", "angleVariance"},
    {"speed", "speed", "speedVariance"},
    {"gravity", "gravityx", "gravityy"},
    {"radial", "radialAcceleration", "radialAccelVariance"},
    {"tangential", "tangentialAcceleration", "tangentialAccelVariance"},
    {"spread", "sourcePositionVariancex", "sourcePositionVariancey"},
    {"size", "startParticleSize", "startParticleSizeVariance"},
    {"end-size", "finishParticleSize", "finishParticleSizeVariance", -1},
    {"turn", "rotationStart", "rotationStartVariance"},
    {"end-turn", "rotationEnd", "rotationEndVariance"},
};

// The stem is completed with Red, Green, Blue and Alpha, so one attribute fills four keys.
struct ColourProperty {
    const char* attribute;
    const char* keyStem;
};

constexpr ColourProperty kColours[] = {{"colour", "startColor"},
                                       {"colour-variance", "startColorVariance"},
                                       {"end-colour", "finishColor"},
                                       {"end-colour-variance", "finishColorVariance"}};

void addProperty(PlistDict dict, const Entry& entry, const Property& property) {
    // The braces make a vector of one element, the fallback, and not one of that length.
    auto values = entry.has(property.attribute) ? entry.numbers(property.attribute) : std::vector{property.fallback};
    if (values.size() > 2) entry.fail(fmt::format("'{}' takes one or two numbers", property.attribute));
    // Fills up with 0: a life of "2" gives a lifespan of 2 with a variance of 0.
    values.resize(2);
    dict.addNumber(property.firstKey, values[0]);
    dict.addNumber(property.secondKey, values[1]);
}

void addColour(PlistDict dict, const Entry& entry, const ColourProperty& colour) {
    const std::string text = entry.has(colour.attribute) ? entry.text(colour.attribute) : "#00000000";
    uint32_t rgba = 0;
    // The length is tested first, so the indices are valid. Comparing the end pointer rejects text
    // that stops being hexadecimal early, such as "#12345xyz".
    if (text.size() != 9 || text[0] != '#' || std::from_chars(&text[1], &text[9], rgba, 16).ptr != &text[9]) {
        entry.fail(fmt::format("'{}' is not #rrggbbaa", colour.attribute));
    }
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
        // The top byte is the current channel, and the shift brings up the next. "#ff8000ff" gives
        // 1, 128 / 255 or about 0.502, 0 and 1.
        dict.addNumber(std::string(colour.keyStem) + channel, (rgba >> 24) / 255.0);
        rgba <<= 8;
    }
}

void checkAttributes(const Entry& entry) {
    std::vector<std::string_view> known{"name", "texture", "count", "duration", "rate", "blend"};
    for (const Property& property : kProperties) known.push_back(property.attribute);
    for (const ColourProperty& colour : kColours) known.push_back(colour.attribute);
    entry.allowOnly(known);
    if (entry.text("blend") != "add" && entry.text("blend") != "normal") entry.fail("'blend' is add or normal");
}

std::string particlePlist(const Entry& entry) {
    Plist plist;
    PlistDict dict = plist.root();
    dict.addNumber("maxParticles", entry.number("count"));
    dict.addNumber("duration", entry.number("duration", -1));
    // Without a rate the key is left out altogether, not written as 0.
    if (entry.has("rate")) dict.addNumber("emissionRate", entry.number("rate"));
    for (const Property& property : kProperties) addProperty(dict, entry, property);
    for (const ColourProperty& colour : kColours) addColour(dict, entry, colour);
    dict.addNumber("blendFuncSource", kBlendSourceAlpha);
    // Whatever is not "add" counts as normal here, which holds because checkAttributes has refused
    // other words.
    dict.addNumber("blendFuncDestination", entry.text("blend") == "add" ? kBlendOne : kBlendOneMinusSourceAlpha);
    dict.addText("textureFileName", entry.text("texture"));
    return plist.text();
}

}  // namespace

void planParticles(Plan& plan, std::span<const Entry> sources) {
    for (const Entry& entry : entriesOf(sources, "particle")) {
        checkAttributes(entry);
        // Looking in one resolution folder will do, as pictures and sheets are planned for all
        // resolutions together.
        if (!plan.makes("hd/" + entry.text("texture"))) entry.fail("no picture is named " + entry.text("texture"));
        plan.addText(entry.origin(), entry.name() + ".plist", particlePlist(entry));
    }
}

}  // namespace baker
