#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace server {

/// 0xRRGGBB
using Rgb = std::uint32_t;

struct Point {
    double x;
    double y;
};

/// A picture being drawn: trace a shape, then fill or stroke it. The origin is at the top left.
class Canvas {
public:
    /// `width` and `height` are in drawing units of `scale` pixels each.
    Canvas(int width, int height, double scale);

    Canvas& oval(Point centre, double radiusX, double radiusY);
    Canvas& circle(Point centre, double radius) { return oval(centre, radius, radius); }
    /// Clockwise, in turns from three o'clock.
    Canvas& arc(Point centre, double radius, double from, double to);
    Canvas& polygon(std::initializer_list<Point> corners);
    Canvas& roundedBox(Point centre, double width, double height, double radius);
    Canvas& star(Point centre, double radius, int points = 5, double waist = 0.48);
    /// Centred on `baseline`.
    Canvas& text(Point baseline, double size, const char* utf8);

    void fill(Rgb colour, double opacity = 1);
    void fillDownwards(double top, Rgb topColour, double bottom, Rgb bottomColour);
    void stroke(Rgb colour, double width, double opacity = 1);
    /// A soft light that fades to nothing at `radius`.
    void glow(Point centre, double radius, Rgb colour, double opacity);

    std::string png() const;

private:
    void setColour(Rgb colour, double opacity);
    void fillWith(cairo_pattern_t* gradient);

    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context;
};

}  // namespace server
