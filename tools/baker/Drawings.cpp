/*
 * Turns pieces of SVG markup into documents that stand alone. The constructor files the children
 * of the `defs` elements by id; picture() then searches its markup for references, follows them
 * from definition to definition and embeds what it found. The box functions read from an entry
 * which part of a drawing is shown.
 */
#include "baker/Drawings.h"

#include <fmt/core.h>

namespace baker {
namespace {

// A text search, not a parse: href="#a" gives a, url(#b) gives b. Repeated ids stay in the list.
std::vector<std::string> referencedIds(const std::string& markup) {
    std::vector<std::string> ids;
    for (const std::string_view opening : {"href=\"#", "url(#"}) {
        for (size_t at = markup.find(opening); at != std::string::npos; at = markup.find(opening, at)) {
            at += opening.size();
            ids.push_back(markup.substr(at, markup.find_first_of("\")", at) - at));
        }
    }
    return ids;
}

}  // namespace

Box boxOf(const Entry& entry, const char* attribute) {
    const auto values = entry.numbers(attribute, 4);
    if (values[2] <= 0 || values[3] <= 0) entry.fail(fmt::format("'{}' is empty", attribute));
    return {values[0], values[1], values[2], values[3]};
}

Box pictureBox(const Entry& picture) {
    if (const Entry boxed = picture.nearestWith("box"); boxed.has("box")) return boxOf(boxed, "box");
    const auto size = picture.nearestWith("size").numbers("size", 2);
    // A size of 8 by 6 gives the box -4 -3 8 6.
    return {-size[0] / 2, -size[1] / 2, size[0], size[1]};
}

Drawings::Drawings(std::span<const Entry> sources) {
    for (const Entry& defs : entriesOf(sources, "defs")) {
        for (const Entry& entry : defs.children()) {
            if (!definitions.emplace(entry.text("id"), markupOf(entry.node())).second) entry.fail("the id is taken");
        }
    }
}

void Drawings::collect(const std::string& origin, const std::string& markup,
                       std::map<std::string, std::string>& used) const {
    for (const std::string& id : referencedIds(markup)) {
        // The markup defines this id itself. The leading space keeps the search from matching the
        // end of a longer attribute name.
        if (markup.find(fmt::format(" id=\"{}\"", id)) != std::string::npos) continue;
        const auto found = definitions.find(id);
        if (found == definitions.end()) throw std::runtime_error(fmt::format("{}: #{} is not defined", origin, id));
        // Only a newly inserted id is followed, so definitions that refer to each other cannot
        // recurse for ever.
        if (used.insert(*found).second) collect(origin, found->second, used);
    }
}

Picture Drawings::picture(const std::string& origin, std::string name, Box box, const std::string& markup) const {
    std::map<std::string, std::string> used;
    collect(origin, markup, used);
    std::string defs;
    // The map is ordered by id, so equal markup gives equal bytes.
    for (const auto& [id, definition] : used) defs += definition;
    return {std::move(name), box.width, box.height,
            fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{} {} {} {}" preserveAspectRatio="none" )"
                        R"(stroke-linecap="round" stroke-linejoin="round" color-interpolation-filters="sRGB">)"
                        "<defs>{}</defs>{}</svg>",
                        box.x, box.y, box.width, box.height, defs, markup)};
}

}  // namespace baker
