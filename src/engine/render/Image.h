#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

/// The bytes of a PNG or JPEG file; nothing for anything else.
std::optional<Image> decodeImage(std::string_view bytes);
/// For opaque images, such as screenshots.
bool savePng(const Image& image, const std::string& path);

}  // namespace engine
