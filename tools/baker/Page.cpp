/*
 * Lays pictures out on one image and makes the job that draws it as a PNG. Pictures become regions
 * sized in whole pixels; a packed page sorts them by height and doubles its width until the rows
 * fit, while a single page is just its region. The layout is settled at planning time, so sheet
 * descriptions can be written from the same numbers. SVG is rendered only when the job runs, and
 * failures come out as exceptions.
 */
#include "baker/Page.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace baker {
namespace {

constexpr int kRim = 2;
constexpr int kSmallestSide = 128;
constexpr int kLargestSide = 4096;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Handle = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Surface makeSurface(int width, int height) {
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

Context makeContext(const Surface& surface) { return {cairo_create(surface.get()), cairo_destroy}; }

// Rounds to the nearest pixel but never below one, so that a tiny picture still has a surface: 100
// units at 1.125 give 113 pixels, 0.2 units give 1.
Page::Region regionOf(Picture picture, double scale) {
    const auto pixels = [=](double units) { return std::max(1, static_cast<int>(std::lround(units * scale))); };
    const int width = pixels(picture.width);
    const int height = pixels(picture.height);
    return {std::move(picture), 0, 0, width, height};
}

/// Places the regions, tallest first, in rows of the page's width. False when they need more than a square.
bool shelve(Page& page) {
    // Starting at the right edge makes the first region open a row. A row is as high as its first
    // region, which suits the others only because heights fall. On a width of 128, regions of 60 x
    // 50 and 60 x 40 land at 2,2 and 66,2 in one row of height 54.
    int x = page.width;
    int y = 0;
    page.height = 0;
    for (Page::Region& region : page.regions) {
        if (x + region.width + 2 * kRim > page.width) {
            x = 0;
            y = page.height;
            page.height += region.height + 2 * kRim;
        }
        region.x = x + kRim;
        region.y = y + kRim;
        x += region.width + 2 * kRim;
        // Here even a fresh row is too narrow.
        if (x > page.width) return false;
    }
    return page.height <= page.width;
}

Surface render(const Page::Region& region) {
    const std::string& svg = region.picture.svg;
    g_autoptr(GError) error = nullptr;
    const Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
                        g_object_unref);
    Surface surface = makeSurface(region.width, region.height);
    const RsvgRectangle viewport{0, 0, static_cast<double>(region.width), static_cast<double>(region.height)};
    if (!handle || !rsvg_handle_render_document(handle.get(), makeContext(surface).get(), &viewport, &error)) {
        throw std::runtime_error(fmt::format("{}: {}", region.picture.name, error->message));
    }
    return surface;
}

void writePng(const Page& page, const Path& file) {
    const Surface surface = makeSurface(page.width, page.height);
    const Context context = makeContext(surface);
    for (const Page::Region& region : page.regions) {
        // The context keeps its own reference to the surface, so the temporary may go after this
        // statement. The extend mode belongs to the current source and has to be set after it.
        cairo_set_source_surface(context.get(), render(region).get(), region.x, region.y);
        cairo_pattern_set_extend(cairo_get_source(context.get()), CAIRO_EXTEND_PAD);
        // The rim takes its colour from the padded edge pixels. On a single page it lies outside
        // the surface and is clipped.
        cairo_rectangle(context.get(), region.x - kRim, region.y - kRim, region.width + 2 * kRim,
                        region.height + 2 * kRim);
        cairo_fill(context.get());
    }
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
}

}  // namespace

Page Page::single(Picture picture, double scale) {
    const Region region = regionOf(std::move(picture), scale);
    return {{region}, region.width, region.height};
}

Page Page::packed(const std::string& origin, const std::vector<Picture>& pictures, double scale) {
    Page page;
    for (const Picture& picture : pictures) page.regions.push_back(regionOf(picture, scale));
    // Stable, so that pictures of equal height keep their order and the same input gives the same
    // page.
    std::ranges::stable_sort(page.regions, std::greater(), &Region::height);
    for (page.width = kSmallestSide; page.width <= kLargestSide; page.width *= 2) {
        if (shelve(page)) return page;
    }
    throw std::runtime_error(fmt::format("{0}: does not fit {1} x {1} pixels", origin, kLargestSide));
}

Job renderJob(std::string origin, std::string output, Page page) {
    std::string recipe;
    for (const auto& [picture, x, y, width, height] : page.regions) {
        recipe += fmt::format("{} {} {} {} {}", x, y, width, height, picture.svg);
    }
    return {std::move(origin), {std::move(output)}, std::move(recipe), [page = std::move(page)](const auto& files) {
                writePng(page, files[0]);
            }};
}

}  // namespace baker
