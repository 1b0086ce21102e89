#pragma once

#include <map>

#include "baker/Source.h"

namespace baker {

/// A rectangle in a drawing's own coordinates, y downwards.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

Box boxOf(const Entry& entry, const char* attribute);
/// The part of its drawing that a <picture> shows: its `box`, or else its `size` around the origin.
Box pictureBox(const Entry& picture);

/// A drawing that needs nothing else to be rendered.
struct Picture {
    std::string name;
    double width = 0;  ///< In design units.
    double height = 0;
    std::string svg;
};

/// The gradients, filters and shapes in the <defs> of all sources, which any drawing may refer to by id.
class Drawings {
public:
    explicit Drawings(std::span<const Entry> sources);

    /// The part `box` of the SVG elements `markup`, as a picture whose units are design units. It carries only the
    /// definitions that it uses, so a change to any other leaves it current. Throws when an id is unknown.
    Picture picture(const std::string& origin, std::string name, Box box, const std::string& markup) const;

private:
    void collect(const std::string& origin, const std::string& markup, std::map<std::string, std::string>& used) const;

    std::map<std::string, std::string> definitions;  ///< Markup by id.
};

}  // namespace baker
