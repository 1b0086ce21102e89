#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class DrawList;

/// The graphics device's copy of a Texture.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
    virtual void paste(const Image& patch, int x, int y) = 0;
};

/// Turns draw lists into pixels. A director without one simply draws nothing.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual std::unique_ptr<DeviceTexture> createTexture(const Image& image) = 0;
    /// Clears the window to black and draws into `viewport`, given in pixels from the bottom left.
    virtual void render(const DrawList& list, const Rect& viewport) = 0;
    /// Draws into an image of `size` pixels instead.
    virtual Image capture(const DrawList& list, Size size) = 0;
};

/// Draws with the OpenGL ES 2 context that is current. Null if its shaders cannot be built.
std::unique_ptr<GraphicsDevice> createGlesDevice();

}  // namespace engine
