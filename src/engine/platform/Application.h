#pragma once

namespace engine {

/// Bits per pixel that the application asks of the GL context.
struct GlContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 0, depth = 0, stencil = 0;
};

/// What the platform tells the game. There is one at a time.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// Null while there is none.
    static Application* current();

    /// Asked before the window is made.
    virtual GlContextAttributes glContextAttributes() const { return {}; }
    /// The director exists: set up the screen and run the first scene. False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
