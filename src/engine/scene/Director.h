#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Layer.h"

namespace engine {

class GraphicsDevice;
class Texture;

struct Transition {
    enum class Kind { Cut, FadeThroughBlack, CrossFade };

    Kind kind = Kind::Cut;
    float seconds = 0;

    static constexpr Transition fade(float seconds) { return {Kind::FadeThroughBlack, seconds}; }
    static constexpr Transition crossFade(float seconds) { return {Kind::CrossFade, seconds}; }
};

struct DirectorOptions {
    /// The screen as the game sees it, in pixels. A window scales it to fit.
    Size frameSize{720, 1280};
    std::string assetRoot;
    std::string writableDirectory;
    std::uint64_t seed = 0;
};

/// Owns the engine's services and the running scene, and steps them. There is one at a time, and director(),
/// scheduler(), audio() and the like are valid while it lives. It needs no window: until it is given devices it
/// runs unseen and silent, and just the same.
class Director {
public:
    explicit Director(const DirectorOptions& options);
    ~Director();

    // The screen.

    Size frameSize() const { return frameSize_; }
    /// That many design units fill the width; the height follows the frame's aspect. 320 unless set.
    void setDesignWidth(float width);
    Size visibleSize() const { return visibleSize_; }

    // Scenes.

    /// Runs `scene` in place of the present one, if any, from the end of this frame.
    void replaceScene(Scene* scene, Transition transition = {});
    /// During a transition, the incoming scene. Null before the first.
    Scene* runningScene() const { return scene_; }
    bool isChangingScene() const { return nextScene_ || outgoingScene_; }

    // The loop.

    /// One frame but for its drawing: queued calls, actions, updates, timers, the scene switch.
    void step(float seconds);
    /// Whether the last step built or dropped a scene, which takes time that the game should not see.
    bool justSwitchedScene() const { return justSwitched_; }
    /// While stopped, a step only runs the queued calls.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    float frameInterval() const { return frameInterval_; }
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    /// Asks whoever runs the loop to end it.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // Drawing.

    /// The device must outlive the director.
    void setGraphicsDevice(GraphicsDevice* device);
    /// What is on screen now; valid until the next call.
    const DrawList& drawFrame();
    /// The screen at frame size; empty without a graphics device.
    Image captureFrame();
    /// Saves captureFrame() as a PNG. False if there is no graphics device or the file cannot be written.
    bool saveScreenshot(const std::string& path);

    struct Services;
    Services& services() { return *services_; }

private:
    void switchScene();
    void finishTransition();
    void drawTransition(DrawList& list);
    static void retire(Ref<Scene>& scene);

    std::unique_ptr<Services> services_;
    GraphicsDevice* device_ = nullptr;
    Size frameSize_;
    Size visibleSize_;
    Ref<Scene> scene_;
    Ref<Scene> nextScene_;
    Ref<Scene> outgoingScene_;
    Ref<Texture> outgoingPicture_;
    Transition nextTransition_;
    Transition transition_;
    float transitionElapsed_ = 0;
    float frameInterval_ = 1 / 60.f;
    bool animating_ = true;
    bool justSwitched_ = false;
    bool ended_ = false;
};

Director& director();
bool directorExists();

}  // namespace engine
