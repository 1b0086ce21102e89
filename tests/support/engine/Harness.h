#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "support/engine/TempFolder.h"

namespace support {

using namespace engine;

/// Where the build has baked the game's assets.
std::string bakedAssetRoot();

struct HarnessOptions {
    std::string assetRoot = bakedAssetRoot();
    /// A fresh temporary folder if not given.
    std::string writableDirectory;
    Size frameSize{720, 1280};
    std::uint64_t seed = 1;
};

/// The engine with no window and no sound, stepped by hand at 1/60 s, and a player's eyes and fingers.
/// A missing or broken asset fails the test. Fixtures derive from it beside testing::Test.
class Harness {
public:
    static constexpr float kFrameSeconds = 1 / 60.f;

    explicit Harness(const HarnessOptions& options = {});
    virtual ~Harness();

    /// Ends the engine and starts a new one on the same writable directory, as a second launch would.
    void restartEngine();
    /// Runs a new scene that holds `node`, and returns the node.
    template <class T>
    T* show(T* node, const Placement& placement = {}) {
        Scene* scene = Scene::create();
        scene->add(node, placement);
        director().replaceScene(scene);
        step();
        return node;
    }

    // Time.

    void step(int frames = 1);
    void runFor(float seconds);
    /// Steps until `done` holds; false if it still does not after `limit` seconds of game time.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done, float limit = 30);
    /// Game time since the harness was made.
    float now() const { return static_cast<float>(frames_) * kFrameSeconds; }

    // Fingers. Points are design units of the screen, and a frame passes after each event.

    void tap(Vec2 point);
    /// Taps its middle. Fails the test if `node` is null.
    void tap(const Node* node);
    /// Taps the label that findLabel() finds, and fails the test if there is none.
    void tapText(std::string_view text);
    void tapPicture(std::string_view name);
    void drag(Vec2 from, Vec2 to, int frames = 6);
    void pressKey(Key key);
    void pressBack() { pressKey(Key::Back); }
    void type(std::string_view text);

    // Eyes. "Shown" is visible, not wholly transparent, and with its middle on screen and unclipped.

    /// Every T of the running scene, shown or not, in drawing order.
    template <class T>
    static std::vector<T*> findAll() {
        std::vector<T*> found;
        forEachNode(director().runningScene(), [&](Node* node) {
            if (auto* wanted = dynamic_cast<T*>(node)) found.push_back(wanted);
        });
        return found;
    }
    /// The topmost of them, or null.
    template <class T>
    static T* find() {
        const auto all = findAll<T>();
        return all.empty() ? nullptr : all.back();
    }
    /// The topmost shown label that is exactly `text`, or else the topmost that contains it, or null.
    static Label* findLabel(std::string_view text);
    /// The topmost shown sprite with that picture, or null.
    static Sprite* findSprite(std::string_view name);
    static std::vector<std::string> shownTexts();
    static bool isShown(const Node& node);

    /// The screen as the real renderer draws it.
    Image capture();
    /// Leaves the real renderer attached, so that the game's own screenshots and cross-fades work too.
    GraphicsDevice& keepGraphicsDevice();
    /// Saves "screenshots/<name>.png" in the build folder, if VELORIA_SCREENSHOTS is set in the environment.
    void screenshot(std::string_view name);

    /// The sounds started so far, music too, by file name without folder and extension.
    std::vector<std::string> sounds;
    auto timesPlayed(const std::string& sound) const { return std::ranges::count(sounds, sound); }
    /// The sounds loaded ahead of use, in the same form.
    std::vector<std::string> preloadedSounds;
    /// Those of them that loop and have not been stopped.
    std::vector<std::string> loopingSounds() const;

    /// From now on asset errors are collected in the returned list and do not fail the test.
    const std::vector<std::string>& expectAssetErrors() { return assetErrors_.emplace(); }

protected:
    /// Runs before every frame: the place to wait for another thread, so that a test does not depend on its speed.
    virtual void beforeFrame() {}

private:
    class Recorder;

    static void forEachNode(Node* root, const std::function<void(Node*)>& visit);

    TempFolder ownFolder_;
    DirectorOptions directorOptions_;
    std::optional<std::vector<std::string>> assetErrors_;
    std::optional<Director> director_;
    Recorder* recorder_ = nullptr;
    long frames_ = 0;
    bool keepsDevice_ = false;
};

}  // namespace support
