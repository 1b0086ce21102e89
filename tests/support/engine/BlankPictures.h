#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// Whole, valid pictures of one colour and of any size, written out directly: a few bytes for each thousand pixels,
// and no time to make even at 30000 x 20000. A decoder still takes the full size to read them.

enum class Interlacing { None, Adam7 };
/// How a PNG stores its pixels.
struct PngForm {
    enum Colour { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };
    Colour colour = Rgb;
    int bitDepth = 8;
    bool transparency = false;  ///< a transparency chunk that makes black see-through; not with an alpha channel
};
/// Black, of 8-bit RGB unless `form` says otherwise, and see-through where it has alpha. Its data inflates to the bytes
/// that its rows need, or to `dataBytes` zeros.
std::string blankPng(int width, int height, std::optional<std::size_t> dataBytes = std::nullopt,
                     Interlacing interlacing = Interlacing::None, PngForm form = {});
/// The bytes of each row in the data of such a picture, its filter byte included, in the order that the data holds
/// them: interlaced, the rows of each pass that has pixels, pass by pass.
std::vector<std::size_t> blankPngRows(int width, int height, Interlacing interlacing = Interlacing::None,
                                      PngForm form = {});
/// The PNG with a chunk of `type` just after its header.
std::string withChunk(std::string png, std::string_view type, const std::string& data);
/// A zlib stream of `count` zero bytes, a thousandth of their size.
std::string zlibZeros(std::size_t count);
/// Grey, baseline, one channel.
std::string blankJpeg(int width, int height);
/// Grey, progressive, one channel: a first scan of the DC coefficients, then `scans` - 1 of the AC ones, all zero.
/// With `restartEvery`, every scan's data has a restart marker after each group of that many blocks.
std::string progressiveJpeg(int width, int height, int scans, std::size_t restartEvery = 0);
/// Grey, progressive and coded arithmetically by the system's encoder, of `scans` scans: the AC coefficients' last
/// refinement repeated after the first 12. A few kilobytes at any size.
std::string arithmeticJpeg(int width, int height, int scans);

}  // namespace support
