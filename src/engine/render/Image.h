#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// RGBA pixels with premultiplied alpha, top row first.
struct Image {
    static constexpr int kChannels = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    /// Transparent.
    Image(int width, int height);

    bool empty() const { return pixels.empty(); }
    std::uint8_t* at(int x, int y) { return pixels.data() + offset(x, y); }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + offset(x, y); }

private:
    std::size_t offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * kChannels; }
};

/// The largest side of a picture that is decoded at all, in pixels: the largest page that our asset baker makes, and
/// the largest texture that the phones we run on can be counted on to take. A larger one would cost its full size in
/// memory and time before anything could refuse it.
inline constexpr int kLargestPictureSide = 4096;

/// The width and height in the header of a PNG or JPEG, without decoding it; nothing for anything else.
std::optional<std::pair<int, int>> declaredImageSize(std::string_view bytes);
/// The bytes of a PNG or JPEG file; nothing for anything else, for one that declares a side over `largestSide` (or
/// over the largest), for a JPEG of more scans than encoders write or coded arithmetically, or for a PNG whose data
/// ends before its last row. Of a PNG, only the chunks that it is drawn from are read, and its data only as far as its
/// rows. The time then grows with the pixels and with the bytes of the data that stand for them: in the release build
/// about 110 ms (95 to 140 over runs) for a PNG of 960 x 960 in 16-bit channels, interlaced, each row filtered by the
/// Paeth predictor and its data filling the 4 MB of a download, and 85 ms for a JPEG of four channels that fills it.
std::optional<Image> decodeImage(std::string_view bytes, int largestSide = kLargestPictureSide);
/// Scaled down, each pixel the average of those it covers, so that neither side is over `largestSide`.
Image shrunkToFit(Image image, int largestSide);
/// For opaque images, such as screenshots.
bool savePng(const Image& image, const std::string& path);

}  // namespace engine
