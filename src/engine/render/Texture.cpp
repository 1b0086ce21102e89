/*
 * Carries a picture from its file or from memory to the graphics device. Until the first upload a
 * texture holds either its pixels or just its path; pastes queue up meanwhile, and each upload
 * drains the queue onto the device's copy.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {

int textureCount = 0;

/// The size in the header of a PNG, if the file also ends as one does.
std::optional<Size> peekPngSize(std::string_view bytes) {
    if (!bytes.starts_with("\x89PNG") || !bytes.ends_with("IEND\xae\x42\x60\x82")) return {};
    const auto declared = declaredImageSize(bytes);
    if (!declared) return {};
    return Size{declared->first, declared->second};
}

}  // namespace

int liveTextureCount() { return textureCount; }

Image placeholderImage() {
    constexpr int kSide = 32, kSquare = 8;
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // At x 8, y 0 the sum is 1, odd, so magenta; at x 8, y 8 it is 2, so black. Both are
            // opaque.
            const std::uint8_t lit = (x / kSquare + y / kSquare) % 2 ? 255 : 0;
            std::ranges::copy(std::initializer_list<std::uint8_t>{lit, 0, lit, 255}, image.at(x, y));
        }
    }
    return image;
}

Texture::Texture(Image image) : Texture({}, {image.width, image.height}) { image_ = std::move(image); }

Texture::Texture(std::string path, Size pixelSize) : path_(std::move(path)), pixelSize_(pixelSize) { ++textureCount; }

Texture::~Texture() { --textureCount; }

Ref<Texture> Texture::open(const std::string& path) {
    const std::string bytes = readFile(path).value_or("");
    // Such a PNG is decoded only when it is uploaded, from a second read of the file; anything
    // else is decoded here, so a failure shows at once as null.
    if (const auto size = peekPngSize(bytes)) return new Texture(path, *size);
    auto image = decodeImage(bytes);
    return image ? new Texture(std::move(*image)) : nullptr;
}

void Texture::paste(Image patch, int x, int y) { patches_.push_back({std::move(patch), x, y}); }

Image Texture::takePixels() {
    // Gives the pixels away, which is why upload calls this only while there is no device copy.
    if (!image_.empty()) return std::move(image_);
    if (auto image = decodeImage(readFile(path_).value_or(""))) return std::move(*image);
    reportAssetError(path_, "not a picture");
    return placeholderImage();
}

DeviceTexture& Texture::upload(GraphicsDevice& device) {
    if (!uploaded_) uploaded_ = device.createTexture(takePixels());
    // Applied in the order they were pasted, then dropped so that the next upload does not repeat
    // them.
    for (const Patch& patch : patches_) uploaded_->paste(patch.image, patch.x, patch.y);
    patches_.clear();
    return *uploaded_;
}

}  // namespace engine
