#pragma once

#include <memory>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <vector>

#include "baker/Files.h"

namespace baker {

/// The words of `text`, which are set apart by white space or by `separator`.
std::vector<std::string> splitWords(std::string text, char separator = ' ');

/// An element of a source file. Its readers throw std::runtime_error, naming file and entry, when it is wrong.
class Entry {
public:
    /// The root of an XML file, with its <each> and <scatter> elements and `like` attributes expanded.
    static Entry load(const Path& file);

    pugi::xml_node node() const { return element; }
    std::string_view kind() const { return element.name(); }
    std::string name() const { return text("name"); }
    bool has(const char* attribute) const { return !element.attribute(attribute).empty(); }

    std::string text(const char* attribute) const;
    double number(const char* attribute) const;
    double number(const char* attribute, double fallback) const;
    /// All the numbers of an attribute, set apart by blanks or commas.
    std::vector<double> numbers(const char* attribute) const;
    /// Exactly `count` numbers.
    std::vector<double> numbers(const char* attribute, size_t count) const;
    /// Refuses any other attribute, so that a misspelt one is not silently ignored.
    void allowOnly(std::vector<std::string_view> attributes) const;

    std::vector<Entry> children() const;
    /// The elements of this kind at any depth below, in the order of the file.
    std::vector<Entry> all(std::string_view kind) const;
    /// This element if it has the attribute, else the nearest one around it that has, else this element.
    Entry nearestWith(const char* attribute) const;
    /// The markup inside the element.
    std::string content() const;

    /// File and entry, for messages.
    std::string origin() const;
    [[noreturn]] void fail(std::string_view problem) const;

private:
    struct Document;
    Entry(std::shared_ptr<Document> document, pugi::xml_node element);

    std::shared_ptr<Document> document;
    pugi::xml_node element;
};

/// The roots of all files with this extension in and below `folder`.
std::vector<Entry> loadSources(const Path& folder, std::string_view extension);

/// The elements of this kind in all of `sources`.
std::vector<Entry> entriesOf(std::span<const Entry> sources, std::string_view kind);

/// An element with everything in it, as text.
std::string markupOf(pugi::xml_node node);

}  // namespace baker
