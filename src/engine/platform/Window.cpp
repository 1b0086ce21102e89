/*
 * Opens a window with an OpenGL ES 2 context through SDL, draws the director's frame into it and
 * turns mouse points into design units. Construction runs in the order of the members: video
 * subsystem, window, context, device. Destruction runs backwards, so the device goes while its
 * context still lives. Drawing and pointing share letterbox(), which keeps the picture and the
 * points on it in step.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// Leaves room for the title bar and panels.
constexpr float kShareOfScreen = 0.9f;

[[noreturn]] void fail(const std::string& what) { throw WindowError(what + " (" + SDL_GetError() + ")"); }

/// The largest rectangle of `content`'s aspect, in the middle of `area`.
Rect letterbox(Size content, Size area) {
    // The tighter side sets the scale: 720×1280 in 1920×1080 takes min(2.67, 0.84) and becomes
    // 607.5×1080, with bars left and right.
    const Size fitted = content * std::min(area.width / content.width, area.height / content.height);
    return {area.center() - fitted.center(), fitted};
}

Size defaultSize(Size frame) {
    SDL_Rect screen;
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0) return frame;
    const Size fitted = letterbox(frame, Size{screen.w, screen.h} * kShareOfScreen).size;
    // On a 1920×1080 screen a 720×1280 frame shrinks to 546.75×972; a frame is never enlarged.
    return fitted.height < frame.height ? fitted : frame;
}

/// Left to itself, SDL falls back to a driver that shows nothing, and the game would run unseen. Wayland is tried
/// only where it can be, since its library complains on standard error.
const char* visibleDrivers() {
    const bool mayHaveWayland = SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("XDG_RUNTIME_DIR");
    return mayHaveWayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM";
}

SDL_Window* openWindow(const WindowOptions& options) {
    const GlContextAttributes& bits = options.attributes;
    const std::pair<SDL_GLattr, int> attributes[] = {
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
        {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
        {SDL_GL_CONTEXT_MINOR_VERSION, 0},
        {SDL_GL_RED_SIZE, bits.red},
        {SDL_GL_GREEN_SIZE, bits.green},
        {SDL_GL_BLUE_SIZE, bits.blue},
        {SDL_GL_ALPHA_SIZE, bits.alpha},
        {SDL_GL_DEPTH_SIZE, bits.depth},
        {SDL_GL_STENCIL_SIZE, bits.stencil},
    };
    // SDL reads these when it creates the window and the context, so they are set first.
    for (const auto& [attribute, value] : attributes) SDL_GL_SetAttribute(attribute, value);

    const Size size = options.size.value_or(defaultSize(options.frameSize));
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            static_cast<int>(size.width), static_cast<int>(size.height),
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

Size measure(SDL_Window* window, void (*get)(SDL_Window*, int*, int*)) {
    int width = 0, height = 0;
    get(window, &width, &height);
    return {width, height};
}

}  // namespace

Window::VideoSystem::VideoSystem(bool offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, visibleDrivers());  // the environment's own choice still wins
    // Override priority beats even the environment. The driver is picked in SDL_InitSubSystem, so
    // the hints come before it.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no display");
}

Window::VideoSystem::~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

Window::Window(const WindowOptions& options)
    : video_(options.offscreen),
      frameSize_(options.frameSize),
      window_(openWindow(options), SDL_DestroyWindow),
      context_(window_ ? SDL_GL_CreateContext(window_.get()) : nullptr, SDL_GL_DeleteContext),
      device_(context_ ? createGlesDevice() : nullptr) {
    // A null window leaves the context null, and a null context the device, so this one test
    // covers every step.
    if (!device_) fail("no OpenGL ES 2 context");
    SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
}

Window::~Window() = default;

void Window::present() {
    // The drawable size is in pixels, which on a high-DPI screen can outnumber the window units
    // that toDesignUnits() measures.
    device_->render(director().drawFrame(), letterbox(frameSize_, measure(handle(), SDL_GL_GetDrawableSize)));
    SDL_GL_SwapWindow(handle());
}

Vec2 Window::toDesignUnits(Vec2 point) const {
    const Rect picture = letterbox(frameSize_, measure(handle(), SDL_GetWindowSize));
    const Size screen = director().visibleSize();
    // Window y grows downwards and design y upwards, hence maxY() minus y. Points on the black
    // bars come out below zero or beyond the visible size.
    return {(point.x - picture.minX()) / picture.size.width * screen.width,
            (picture.maxY() - point.y) / picture.size.height * screen.height};
}

}  // namespace engine
