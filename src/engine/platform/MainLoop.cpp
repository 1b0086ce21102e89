/*
 * Feeds SDL's events to the engine and runs frames until the director ends. Each frame handles the
 * waiting events, moves the wheel's pinch along and steps the director; in the foreground it then
 * presents and sleeps for what is left of its interval. The graphics and audio devices are handed
 * over before the application launches, and the loop starts only if the launch succeeds.
 */
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/platform/Window.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

constexpr int kMouseFinger = 0;
constexpr int kBackgroundPollMilliseconds = 100;
/// A frame that ends this close to its time has been paced by the display already.
constexpr auto kVsyncMargin = 2ms;

std::optional<Key> toKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        default: return std::nullopt;
    }
}

/// Plays the mouse wheel as two fingers, which glide apart and stay down for a moment after the last notch.
class WheelPinch {
public:
    void turn(Vec2 center, float notches) {
        // Only the first notch after a rest sets the centre; later ones stretch the same pinch,
        // even if the mouse has moved.
        if (secondsLeft_ <= 0) {
            center_ = center;
            span_ = aim_ = kRestingSpan;
            input().pinch(center_, span_);
        }
        // One notch from rest aims at 112, two at 125.44, and the limits are 50 and 200.
        aim_ = std::clamp(aim_ * std::pow(kZoomPerNotch, notches), kRestingSpan / 2, kRestingSpan * 2);
        secondsLeft_ = kHoldSeconds;
    }

    void step(float seconds) {
        if (secondsLeft_ <= 0) return;
        secondsLeft_ -= seconds;
        // At 60 frames a second each step covers a quarter of the gap: from 100 towards 112 it
        // goes to 103, then 105.25. The limit of 1 keeps a long frame from overshooting.
        span_ = mix(span_, aim_, std::min(kGlideRate * seconds, 1.f));
        secondsLeft_ > 0 ? input().pinch(center_, span_) : letGo();
    }

    void letGo() {
        secondsLeft_ = 0;
        input().endPinch();
    }

private:
    static constexpr float kRestingSpan = 100;
    static constexpr float kZoomPerNotch = 1.12f;
    static constexpr float kHoldSeconds = 1.2f;
    static constexpr float kGlideRate = 15;

    Vec2 center_;
    float span_ = 0;
    float aim_ = 0;
    float secondsLeft_ = 0;
};

class MainLoop {
public:
    MainLoop(Window& window, Application& application) : window_(window), application_(application) {}

    void run() {
        while (!director().hasEnded()) {
            // Wakes for an event or after a tenth of a second. Given null, SDL leaves the event in
            // the queue, where frame() finds it.
            if (inBackground_) SDL_WaitEventTimeout(nullptr, kBackgroundPollMilliseconds);
            frame();
        }
    }

private:
    void frame() {
        const Seconds interval(director().frameInterval());
        const auto start = Clock::now();
        // Without an earlier start to measure from, the frame counts as exactly one interval.
        const float seconds = (lastStart_ ? Seconds(start - *lastStart_) : interval).count();
        lastStart_ = start;

        for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
        pinch_.step(seconds);
        // Comes after the events, so that the game reacts to them in the same frame.
        director().step(seconds);
        followTextFocus();
        // The game does not see the time spent in the background or on building a scene.
        if (inBackground_ || director().justSwitchedScene()) lastStart_.reset();
        // Nothing is shown and no time is slept off here, as the wait in run() sets the pace in
        // the background.
        if (inBackground_) return;

        window_.present();
        const Seconds spare = interval - (Clock::now() - start);
        // With an interval of 16 ms, 10 ms of work leave 6 to sleep. If presenting has already
        // waited until 15 ms, the 1 ms left is within the margin and is skipped.
        if (spare > kVsyncMargin) std::this_thread::sleep_for(spare);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return director().end();
            case SDL_WINDOWEVENT: return handleWindow(event.window.event);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return handleButton(event.button);
            case SDL_MOUSEMOTION:
                // Remembered as the centre for a pinch by the wheel.
                mouse_ = window_.toDesignUnits({event.motion.x, event.motion.y});
                return input().touchMove(kMouseFinger, mouse_);
            case SDL_MOUSEWHEEL: return pinch_.turn(mouse_, event.wheel.preciseY);
            case SDL_KEYDOWN:
            case SDL_KEYUP: return handleKey(event.key);
            case SDL_TEXTINPUT:
                if (TextReceiver* focus = input().textFocus()) focus->insertText(event.text.text);
                return;
            case SDL_TEXTEDITING:
                if (TextReceiver* focus = input().textFocus()) focus->setComposition(event.edit.text);
                return;
        }
    }

    void handleWindow(int what) {
        if (what == SDL_WINDOWEVENT_MINIMIZED) setInBackground(true);
        if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_MAXIMIZED) setInBackground(false);
    }

    void setInBackground(bool inBackground) {
        // exchange() stores the new state and returns the old one, so maximizing a window that was
        // not minimized stops here. The application hears of each change once.
        if (std::exchange(inBackground_, inBackground) == inBackground) return;
        // No touch stays down across the change.
        input().cancelTouches();
        audio().setPaused(inBackground);
        inBackground ? application_.applicationDidEnterBackground() : application_.applicationWillEnterForeground();
    }

    void handleButton(const SDL_MouseButtonEvent& button) {
        if (button.button != SDL_BUTTON_LEFT) return;
        // Lifts the wheel's two fingers first, so that they are not down together with the
        // mouse's.
        pinch_.letGo();
        const Vec2 location = window_.toDesignUnits({button.x, button.y});
        // A release counts anywhere, even over the bars, so that a touch begun on the screen also
        // ends.
        if (button.state != SDL_PRESSED) return input().touchUp(kMouseFinger, location);
        // What lies under the black bars is off screen, and must not be pressed.
        if (Rect{{}, director().visibleSize()}.contains(location)) input().touchDown(kMouseFinger, location);
    }

    static void handleKey(const SDL_KeyboardEvent& event) {
        const auto key = toKey(event.keysym.sym);
        // Holding Backspace goes on erasing, while a held Back or Enter counts as one press.
        if (!key || (event.repeat && key != Key::Backspace)) return;
        event.state == SDL_PRESSED ? input().keyDown(*key) : input().keyUp(*key);
    }

    static void followTextFocus() {
        const bool wanted = input().textFocus() != nullptr;
        // Switches SDL's text input only when it differs from what is wanted. Running after the
        // director's step, it picks up a focus that changed in this frame.
        if (wanted != static_cast<bool>(SDL_IsTextInputActive())) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
    }

    Window& window_;
    Application& application_;
    WheelPinch pinch_;
    Vec2 mouse_;
    std::optional<Clock::time_point> lastStart_;
    bool inBackground_ = false;
};

}  // namespace

bool runMainLoop(Window& window, Application& application) {
    director().setGraphicsDevice(&window.device());
    audio().setDevice(openAudioDevice());
    if (!application.applicationDidFinishLaunching()) return false;
    MainLoop(window, application).run();
    return true;
}

}  // namespace engine
