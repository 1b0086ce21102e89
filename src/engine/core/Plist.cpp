/*
 * Reads XML property lists into a tree of Plist values and looks up entries and numbers in it.
 * Missing entries and texts without numbers give empty values or fallbacks, so lookups can be
 * chained unchecked.
 */
#include "engine/core/Plist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "engine/core/Files.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 16;

Plist readValue(std::string key, pugi::xml_node element, int depth) {
    Plist value{std::move(key), element.child_value()};
    // The root has depth 0. A value at depth 16 keeps its text but not its entries, which bounds
    // the recursion.
    if (depth == kMaxDepth) return value;
    for (const pugi::xml_node entry : element.children("key")) {
        // The value of a key is the element after it. A key at the end has none, and the null node
        // reads as an empty value.
        value.entries.push_back(readValue(entry.child_value(), entry.next_sibling(), depth + 1));
    }
    return value;
}

}  // namespace

std::optional<Plist> Plist::load(std::string_view asset) {
    const auto bytes = files().readAsset(asset);
    pugi::xml_document document;
    if (bytes && document.load_buffer(bytes->data(), bytes->size())) {
        if (const auto root = document.child("plist").child("dict")) return readValue({}, root, 0);
    }
    reportAssetError(asset, bytes ? "not a property list" : "missing");
    return std::nullopt;
}

const Plist& Plist::operator[](std::string_view entryKey) const {
    static const Plist nothing;
    // Of entries with the same key the first is found.
    const auto found = std::ranges::find(entries, entryKey, &Plist::key);
    return found == entries.end() ? nothing : *found;
}

float Plist::number(float fallback) const {
    const auto all = numbers();
    return all.empty() ? fallback : all.front();
}

std::vector<float> Plist::numbers() const {
    std::vector<float> found;
    for (const char *at = text.data(), *end = at + text.size(); at < end;) {
        float value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // from_chars() also accepts "inf" and "nan", which are dropped here.
        if (error == std::errc{} && std::isfinite(value)) found.push_back(value);
        // Where no number starts, `next` equals `at`, so one character is skipped to make
        // progress. "{2,4}" passes the brace, reads 2, passes the comma and reads 4.
        at = std::max(next, at + 1);
    }
    return found;
}

}  // namespace engine
