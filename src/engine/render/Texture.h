#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace engine {

class DeviceTexture;
class GraphicsDevice;

/// Pixels to draw with. They go to the graphics device when first needed, so a game without one never decodes them.
class Texture : public RefCounted {
public:
    explicit Texture(Image image);
    /// Null if the file is not a whole PNG or JPEG.
    static Ref<Texture> open(const std::string& path);

    Size pixelSize() const { return pixelSize_; }

    /// Replaces a part of the texture; `x` and `y` count from the top left.
    void paste(Image patch, int x, int y);
    /// Brings the device's copy up to date.
    DeviceTexture& upload(GraphicsDevice& device);

private:
    struct Patch {
        Image image;
        int x, y;
    };

    Texture(std::string path, Size pixelSize);
    ~Texture() override;
    Image takePixels();

    std::string path_;
    Size pixelSize_;
    Image image_;
    std::vector<Patch> patches_;
    std::unique_ptr<DeviceTexture> uploaded_;
};

/// What stands in for a missing picture: a loud chequerboard.
Image placeholderImage();

/// How many textures exist, for leak checks.
int liveTextureCount();

}  // namespace engine
