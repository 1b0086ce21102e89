#include "engine/render/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/core/Files.h"

namespace engine {
namespace {

constexpr int kLargestSide = 8192;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Walks the chunks up to the end marker, so that a picture cut short or with a broken chunk is refused before
/// the decoder prints a complaint of its own.
bool isWholePng(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    constexpr std::size_t kFraming = 12;  // length, type and checksum
    if (!bytes.starts_with(kSignature)) return false;
    for (std::size_t at = kSignature.size(); bytes.size() - at >= kFraming;) {
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < 4; ++i) length = length << 8 | static_cast<std::uint8_t>(bytes[at + i]);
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
    if (stream && !surface && IMG_isJPG(stream.get())) surface = IMG_LoadJPG_RW(stream.get());
    return {surface, SDL_FreeSurface};
}

}  // namespace

Image::Image(int width, int height) : width(width), height(height), pixels(offset(0, height)) {}

std::optional<Image> decodeImage(std::string_view bytes) {
    const Surface decoded = decodeSurface(bytes);
    if (!decoded || decoded->w > kLargestSide || decoded->h > kLargestSide) return std::nullopt;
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
