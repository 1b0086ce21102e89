/*
 * Draws vector shapes through cairo and turns the result into PNG bytes. The shape methods only
 * add to the context's current path and return the canvas, so several can be chained before one
 * fill or stroke paints them together and clears the path. Coordinates are in drawing units, which
 * the constructor's scale turns into pixels. Gradients are made for a single fill and released by
 * it, while the font is shared by the canvases.
 */
#include "server/content/Canvas.h"

#include <cairo-ft.h>

#include <cmath>
#include <numbers>

namespace server {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Index 0 is red, 1 green and 2 blue. For 0xffd76a, index 1 shifts by 8 bits and keeps 0xd7, which
// is 215 / 255 or about 0.84.
double channel(Rgb colour, int index) { return (colour >> (16 - 8 * index) & 0xff) / 255.0; }

void addStop(cairo_pattern_t* gradient, double offset, Rgb colour, double opacity) {
    cairo_pattern_add_color_stop_rgba(gradient, offset, channel(colour, 0), channel(colour, 1), channel(colour, 2),
                                      opacity);
}

/// Opened once and never closed, since cairo's glyph cache outlives every canvas. Null selects cairo's own font.
cairo_font_face_t* font() {
    static FT_Library library = nullptr;
    // The lambda runs once, on the first call, even if threads race for it. A failure is
    // remembered as null and not tried again.
    static cairo_font_face_t* const loaded = []() -> cairo_font_face_t* {
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, NOTICE_FONT, 0, &face) != 0) return nullptr;
        return cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    }();
    return loaded;
}

}  // namespace

// The pixel size is cut to whole numbers: 265 units at scale 2 give 530 pixels. The format has no
// alpha, so unpainted areas come out black. The surface is declared before the context because the
// context is created from it.
Canvas::Canvas(int width, int height, double scale)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width * scale),
                                         static_cast<int>(height * scale)),
              cairo_surface_destroy),
      context(cairo_create(surface.get()), cairo_destroy) {
    cairo_scale(context.get(), scale, scale);
    cairo_set_line_cap(context.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context.get(), CAIRO_LINE_JOIN_ROUND);
}

Canvas& Canvas::oval(Point centre, double radiusX, double radiusY) {
    // A unit circle is traced in a stretched space. Restoring brings back the old scale but keeps
    // the path, so a later stroke has an even width. A radius of 0 would give cairo a matrix it
    // can't invert and put the context into an error state.
    cairo_save(context.get());
    cairo_translate(context.get(), centre.x, centre.y);
    cairo_scale(context.get(), radiusX, radiusY);
    arc({0, 0}, 1, 0, 1);
    cairo_restore(context.get());
    return *this;
}

Canvas& Canvas::arc(Point centre, double radius, double from, double to) {
    // Without a new sub-path, cairo would draw a line from the end of the previous shape to the
    // start of this arc.
    cairo_new_sub_path(context.get());
    cairo_arc(context.get(), centre.x, centre.y, radius, from * kTurn, to * kTurn);
    return *this;
}

Canvas& Canvas::polygon(std::initializer_list<Point> corners) {
    cairo_new_sub_path(context.get());
    for (const Point corner : corners) cairo_line_to(context.get(), corner.x, corner.y);
    cairo_close_path(context.get());
    return *this;
}

Canvas& Canvas::roundedBox(Point centre, double width, double height, double radius) {
    cairo_new_sub_path(context.get());
    double angle = 0;
    // The corners run clockwise from the bottom right, each a quarter turn further on, and cairo
    // joins the arcs with the straight sides. A radius of 0 leaves a plain rectangle.
    for (const Point side : {Point{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}) {
        cairo_arc(context.get(), centre.x + side.x * (width / 2 - radius), centre.y + side.y * (height / 2 - radius),
                  radius, angle, angle + kTurn / 4);
        angle += kTurn / 4;
    }
    cairo_close_path(context.get());
    return *this;
}

Canvas& Canvas::star(Point centre, double radius, int points, double waist) {
    cairo_new_sub_path(context.get());
    for (int corner = 0; corner < 2 * points; ++corner) {
        // Even corners are tips and odd ones the notches between them. Five points make ten
        // corners, 36 degrees apart, and corner 0 points straight up.
        const double reach = corner % 2 == 0 ? radius : radius * waist;
        const double angle = kTurn * corner / (2 * points);
        cairo_line_to(context.get(), centre.x + reach * std::sin(angle), centre.y - reach * std::cos(angle));
    }
    cairo_close_path(context.get());
    return *this;
}

Canvas& Canvas::text(Point baseline, double size, const char* utf8) {
    cairo_set_font_face(context.get(), font());
    cairo_set_font_size(context.get(), size);
    cairo_text_extents_t extents;
    cairo_text_extents(context.get(), utf8, &extents);
    // Centring uses the advance, not the inked width: an advance of 80 around x = 132.5 starts at
    // 92.5.
    cairo_move_to(context.get(), baseline.x - extents.x_advance / 2, baseline.y);
    cairo_text_path(context.get(), utf8);
    return *this;
}

void Canvas::fill(Rgb colour, double opacity) {
    setColour(colour, opacity);
    cairo_fill(context.get());
}

void Canvas::fillDownwards(double top, Rgb topColour, double bottom, Rgb bottomColour) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(gradient, 0, topColour, 1);
    addStop(gradient, 1, bottomColour, 1);
    fillWith(gradient);
}

void Canvas::stroke(Rgb colour, double width, double opacity) {
    setColour(colour, opacity);
    cairo_set_line_width(context.get(), width);
    cairo_stroke(context.get());
}

void Canvas::glow(Point centre, double radius, Rgb colour, double opacity) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
    addStop(gradient, 0, colour, opacity);
    addStop(gradient, 1, colour, 0);
    // The circle joins whatever path is still unpainted, so a shape traced before a glow must be
    // filled or stroked first.
    circle(centre, radius).fillWith(gradient);
}

std::string Canvas::png() const {
    std::string bytes;
    // Cairo delivers the PNG in pieces and passes the string back as `target`. The lambda captures
    // nothing, since it has to convert to a plain function pointer.
    const auto append = [](void* target, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_write_to_png_stream(surface.get(), append, &bytes);
    return bytes;
}

void Canvas::setColour(Rgb colour, double opacity) {
    cairo_set_source_rgba(context.get(), channel(colour, 0), channel(colour, 1), channel(colour, 2), opacity);
}

void Canvas::fillWith(cairo_pattern_t* gradient) {
    // The context takes its own reference to the gradient, so the caller's is released here and
    // the caller must not use the gradient afterwards.
    cairo_set_source(context.get(), gradient);
    cairo_pattern_destroy(gradient);
    cairo_fill(context.get());
}

}  // namespace server
