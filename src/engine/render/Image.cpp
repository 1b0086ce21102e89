#include "engine/render/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/core/Files.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(at, count)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::optional<std::pair<int, int>> declaredPngSize(std::string_view bytes) {
    constexpr std::size_t kTypeAt = 12, kWidthAt = 16, kHeightAt = 20;
    if (bytes.size() < kHeightAt + 4 || bytes.substr(kTypeAt, 4) != "IHDR") return std::nullopt;
    return std::pair(bigEndian(bytes, kWidthAt, 4), bigEndian(bytes, kHeightAt, 4));
}

/// From the first frame header, which comes before the first scan. Only whole markers and segments are walked, and
/// anything else refuses the file: the decoder throws away bytes that are not a marker and scans on for the next,
/// so a reader that took such bytes for a segment could be led past the frame that is decoded to a small one hidden
/// inside a segment that the decoder skips.
std::optional<std::pair<int, int>> declaredJpegSize(std::string_view bytes) {
    constexpr std::uint8_t kMarker = 0xff;
    constexpr std::size_t kLengthBytes = 2, kHeightAt = 3, kWidthAt = 5;
    const auto byteAt = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    // Frame headers are markers 0xc0 to 0xcf, except 0xc4, 0xc8 and 0xcc, which are not.
    const auto isFrameHeader = [](std::uint8_t marker) {
        return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    };
    // A stuffed zero, markers with no segment (TEM, the restarts, another start of image), the end of the image
    // and the first scan have no place before the frame header.
    const auto isOutOfPlace = [](std::uint8_t marker) {
        return marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xda);
    };

    for (std::size_t at = 2; at < bytes.size();) {
        if (byteAt(at) != kMarker) return std::nullopt;
        while (at < bytes.size() && byteAt(at) == kMarker) ++at;  // fill bytes
        if (at == bytes.size()) return std::nullopt;
        const std::uint8_t marker = byteAt(at++);
        if (isOutOfPlace(marker) || bytes.size() - at < kLengthBytes) return std::nullopt;
        const std::size_t length = bigEndian(bytes, at, kLengthBytes);
        if (length < kLengthBytes || length > bytes.size() - at) return std::nullopt;
        if (isFrameHeader(marker)) {
            if (length < kWidthAt + 2) return std::nullopt;
            return std::pair(bigEndian(bytes, at + kWidthAt, 2), bigEndian(bytes, at + kHeightAt, 2));
        }
        at += length;
    }
    return std::nullopt;
}

/// Walks the chunks up to the end marker, so that a picture cut short or with a broken chunk is refused before
/// the decoder prints a complaint of its own.
bool isWholePng(std::string_view bytes) {
    constexpr std::size_t kFraming = 12;  // length, type and checksum
    if (!bytes.starts_with(kPngSignature)) return false;
    for (std::size_t at = kPngSignature.size(); bytes.size() - at >= kFraming;) {
        const std::uint32_t length = bigEndian(bytes, at, 4);
        const std::string_view type = bytes.substr(at + 4, 4);
        const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        if (!std::ranges::all_of(type, isLetter) || length > bytes.size() - at - kFraming) return false;
        if (type == "IEND") return true;
        at += kFraming + length;
    }
    return false;
}

Surface decodeSurface(std::string_view bytes) {
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    SDL_Surface* surface = nullptr;
    if (stream && IMG_isPNG(stream.get()) && isWholePng(bytes)) surface = IMG_LoadPNG_RW(stream.get());
    // The loader reads the header and allocates the frame in one call, with no way to see its size first: the size
    // bounded is the one that declaredJpegSize reads, walking the markers as strictly as the decoder finds them.
    if (stream && !surface && IMG_isJPG(stream.get())) surface = IMG_LoadJPG_RW(stream.get());
    return {surface, SDL_FreeSurface};
}

}  // namespace

Image::Image(int width, int height) : width(width), height(height), pixels(offset(0, height)) {}

std::optional<std::pair<int, int>> declaredImageSize(std::string_view bytes) {
    const auto declared = bytes.starts_with(kPngSignature) ? declaredPngSize(bytes)
                          : bytes.starts_with("\xff\xd8")  ? declaredJpegSize(bytes)
                                                           : std::nullopt;
    if (!declared || declared->first <= 0 || declared->second <= 0) return std::nullopt;
    return declared;
}

std::optional<Image> decodeImage(std::string_view bytes, int largestSide) {
    const auto isTooLarge = [side = std::min(largestSide, kLargestPictureSide)](int width, int height) {
        return std::max(width, height) > side;
    };
    // Decoding costs the declared size in time and memory, whatever the file weighs.
    const auto declared = declaredImageSize(bytes);
    if (!declared || isTooLarge(declared->first, declared->second)) return std::nullopt;
    const Surface decoded = decodeSurface(bytes);
    if (!decoded || isTooLarge(decoded->w, decoded->h)) return std::nullopt;
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return std::nullopt;

    Image image(rgba->w, rgba->h);
    const auto* from = static_cast<const std::uint8_t*>(rgba->pixels);
    for (std::uint8_t *to = image.pixels.data(), *end = to + image.pixels.size(); to < end; to += 4, from += 4) {
        for (int channel = 0; channel < 3; ++channel)
            to[channel] = static_cast<std::uint8_t>(from[channel] * from[3] / 255);
        to[3] = from[3];
    }
    return image;
}

Image shrunkToFit(Image image, int largestSide) {
    const int side = std::max(image.width, image.height);
    if (side <= largestSide) return image;
    const double scale = static_cast<double>(largestSide) / side;
    const auto scaled = [&](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    Image shrunk(scaled(image.width), scaled(image.height));

    // Every source pixel adds to the one it falls in, a row of sums at a time, in the order the pixels lie.
    std::vector<int> columnOf(image.width);
    std::vector<std::uint64_t> columnCount(shrunk.width);
    for (int x = 0; x < image.width; ++x) ++columnCount[columnOf[x] = x * shrunk.width / image.width];
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(shrunk.width) * Image::kChannels);
    for (int y = 0, rows = 0; y < image.height; ++y) {
        const std::uint8_t* from = image.at(0, y);
        for (int x = 0; x < image.width; ++x, from += Image::kChannels) {
            for (int channel = 0; channel < Image::kChannels; ++channel)
                sums[columnOf[x] * Image::kChannels + channel] += from[channel];
        }
        ++rows;
        const int row = y * shrunk.height / image.height;
        if (y + 1 < image.height && (y + 1) * shrunk.height / image.height == row) continue;
        std::uint8_t* to = shrunk.at(0, row);
        for (std::size_t at = 0; at < sums.size(); ++at) {
            const std::uint64_t count = columnCount[at / Image::kChannels] * rows;
            to[at] = static_cast<std::uint8_t>((sums[at] + count / 2) / count);
        }
        std::ranges::fill(sums, 0);
        rows = 0;
    }
    return shrunk;
}

bool savePng(const Image& image, const std::string& path) {
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height,
                                           32, image.width * Image::kChannels, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    // Saved beside what the game keeps, and as privately: writing keeps the mode of the file made here.
    if (!surface || !createOwnerOnlyFile(path)) return false;
    if (IMG_SavePNG(surface.get(), path.c_str()) == 0) return true;
    std::remove(path.c_str());
    return false;
}

}  // namespace engine
