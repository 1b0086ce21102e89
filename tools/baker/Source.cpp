/*
 * Reads XML source files and gives the bake steps checked access to their elements. Loading parses
 * a file and expands its templates before anyone sees the root, so the steps meet only plain
 * elements. From there an Entry hands out further entries of the same tree, and its readers turn
 * attributes into text or numbers. Whatever is missing or malformed ends in fail, which throws
 * with the origin of the entry.
 */
#include "baker/Source.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include "baker/Templates.h"

namespace baker {

// A pugixml node is only a handle into its document. Each Entry therefore shares ownership of this
// struct, and the tree lives as long as any entry taken from it.
struct Entry::Document {
    Path file;
    pugi::xml_document xml;
};

// Runs of separators and blanks count as one, so "1, 2,,3" gives three words and a blank text
// gives none.
std::vector<std::string> splitWords(std::string text, char separator) {
    std::ranges::replace(text, separator, ' ');
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), {}};
}

std::string markupOf(pugi::xml_node node) {
    std::ostringstream markup;
    node.print(markup, "", pugi::format_raw);
    return markup.str();
}

Entry::Entry(std::shared_ptr<Document> document, pugi::xml_node element)
    : document(std::move(document)), element(element) {}

Entry Entry::load(const Path& file) {
    const std::string text = readFile(file);
    const auto document = std::make_shared<Document>();
    document->file = file;
    if (const auto parsed = document->xml.load_string(text.c_str()); !parsed) {
        const auto line = std::ranges::count(text.substr(0, parsed.offset), '\n') + 1;
        throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, parsed.description()));
    }
    const Entry root(document, document->xml.document_element());
    // The expansion changes the tree below the root in place, so this handle stays valid.
    expandTemplates(root);
    return root;
}

std::string Entry::text(const char* attribute) const {
    if (!has(attribute)) fail(fmt::format("needs '{}'", attribute));
    return element.attribute(attribute).value();
}

double Entry::number(const char* attribute) const { return numbers(attribute, 1)[0]; }

double Entry::number(const char* attribute, double fallback) const {
    return has(attribute) ? number(attribute) : fallback;
}

std::vector<double> Entry::numbers(const char* attribute) const {
    std::vector<double> values;
    for (const std::string& word : splitWords(text(attribute), ',')) {
        const char* end = word.data() + word.size();
        // Parsing must reach the end of the word; "12px" stops at the p and is refused.
        if (std::from_chars(word.data(), end, values.emplace_back()).ptr != end) {
            fail(fmt::format("'{}' in '{}' is not a number", word, attribute));
        }
    }
    if (values.empty()) fail(fmt::format("'{}' is empty", attribute));
    return values;
}

std::vector<double> Entry::numbers(const char* attribute, size_t count) const {
    std::vector<double> values = numbers(attribute);
    if (values.size() != count) fail(fmt::format("'{}' takes {} numbers", attribute, count));
    return values;
}

void Entry::allowOnly(std::vector<std::string_view> attributes) const {
    for (const pugi::xml_attribute attribute : element.attributes()) {
        // Nothing erased means that the name was not in the list. A name is used up once matched,
        // so a repeated attribute is refused too.
        if (!std::erase(attributes, attribute.name())) fail(fmt::format("unknown attribute '{}'", attribute.name()));
    }
}

std::vector<Entry> Entry::children() const {
    std::vector<Entry> entries;
    for (const pugi::xml_node child : element) {
        if (child.type() == pugi::node_element) entries.push_back({document, child});
    }
    return entries;
}

std::vector<Entry> Entry::all(std::string_view kind) const {
    std::vector<Entry> found;
    for (const Entry& child : children()) {
        // A match is taken whole and not searched further, so an element of the same kind nested
        // inside it is not listed.
        std::ranges::move(child.kind() == kind ? std::vector{child} : child.all(kind), std::back_inserter(found));
    }
    return found;
}

Entry Entry::nearestWith(const char* attribute) const {
    for (pugi::xml_node node = element; node; node = node.parent()) {
        if (node.attribute(attribute)) return {document, node};
    }
    return *this;
}

std::string Entry::content() const {
    std::string markup;
    for (const pugi::xml_node child : element) markup += markupOf(child);
    return markup;
}

std::string Entry::origin() const {
    // An element with neither id nor name is reported under the nearest named one around it, as a
    // line of notes is under its sound.
    const Entry named = nearestWith(has("id") ? "id" : "name");
    // This reads the attribute directly because text() calls fail when it is missing, and fail
    // calls origin again.
    const char* label = named.element.attribute(has("id") ? "id" : "name").value();
    return fmt::format("{}: {} '{}'", document->file.string(), named.kind(), label);
}

void Entry::fail(std::string_view problem) const { throw std::runtime_error(fmt::format("{}: {}", origin(), problem)); }

std::vector<Entry> loadSources(const Path& folder, std::string_view extension) {
    std::vector<Entry> roots;
    for (const Path& file : listFiles(folder, extension)) roots.push_back(Entry::load(file));
    return roots;
}

std::vector<Entry> entriesOf(std::span<const Entry> sources, std::string_view kind) {
    std::vector<Entry> entries;
    for (const Entry& source : sources) std::ranges::move(source.all(kind), std::back_inserter(entries));
    return entries;
}

}  // namespace baker
