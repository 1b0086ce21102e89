#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/platform/Application.h"

struct SDL_Window;

namespace engine {

class GraphicsDevice;

struct WindowOptions {
    std::string title;
    /// The director's frame size. The picture keeps its aspect, between black bars if need be.
    Size frameSize{720, 1280};
    /// Without one, the largest size up to the frame's that fits the screen.
    std::optional<Size> size;
    GlContextAttributes attributes;
    /// Draws without a display, for screenshots and benchmarks.
    bool offscreen = false;
};

/// There is no display, or no OpenGL ES on it. what() is one line for the player.
struct WindowError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A desktop window with an OpenGL ES 2 context. Make it before the director, so that it outlives every texture:
///
///     Window window(options);
///     Director director({...});
///     runMainLoop(window, application);
class Window {
public:
    /// Throws WindowError.
    explicit Window(const WindowOptions& options);
    ~Window();

    GraphicsDevice& device() { return *device_; }
    SDL_Window* handle() const { return window_.get(); }

    /// Draws the director's frame and shows it.
    void present();
    /// From the window's own coordinates, as the mouse reports them.
    Vec2 toDesignUnits(Vec2 point) const;

private:
    struct VideoSystem {
        explicit VideoSystem(bool offscreen);
        ~VideoSystem();
    };

    VideoSystem video_;
    Size frameSize_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<void, void (*)(void*)> context_;
    std::unique_ptr<GraphicsDevice> device_;
};

/// Gives the director the window and the sound output, launches the application and runs it until the window is
/// closed or the director is ended. False if the launch failed.
///
/// The mouse is a finger, its wheel a pinch and Esc the back key; minimising is going to the background.
bool runMainLoop(Window& window, Application& application);

}  // namespace engine
