#pragma once

#include "baker/Drawings.h"
#include "baker/Plan.h"

namespace baker {

/// Pictures laid out on one PNG. Sizes and places are in pixels, from the top left.
struct Page {
    struct Region {
        Picture picture;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    std::vector<Region> regions;
    int width = 0;
    int height = 0;

    /// A page that is just this picture, at `scale` pixels to the design unit.
    static Page single(Picture picture, double scale);
    /// Packs the pictures in shelves, each with a rim that repeats its edge, so that filtering shows no seams.
    /// Throws, naming `origin`, when they do not fit the largest texture that the engine may count on.
    static Page packed(const std::string& origin, const std::vector<Picture>& pictures, double scale);
};

/// The job that renders a page into the PNG file `output`.
Job renderJob(std::string origin, std::string output, Page page);

}  // namespace baker
