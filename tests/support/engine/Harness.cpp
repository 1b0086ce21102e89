/*
 * Drives an engine by hand, frame by frame, and lets a test act on its scene as a player would.
 * Touches, keys and typed text go into the engine's input and are followed by a step, so the game
 * has reacted by the time the call returns. Lookups walk the running scene in drawing order and
 * keep the last match, which is the one on top. Asset errors and sounds flow the other way,
 * through a handler and an audio device installed here, into lists that a test can read.
 */
#include "support/engine/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/platform/Window.h"
#include "engine/scene/Input.h"

// The GL driver and the font library keep caches for the life of the process.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL\nleak:libLLVM\nleak:libfontconfig\n";
}

namespace support {
namespace {

constexpr int kFinger = 0;

/// One for the whole process, and never closed: unloading the driver would hide whose leaks are whose.
GraphicsDevice& offscreenDevice() {
    // Made at the first capture, so tests that never draw need no GL driver.
    static auto* const window = new Window({.size = Size{16, 16}, .offscreen = true});
    return window->device();
}

Vec2 middleOf(const Node& node) { return node.toWorld(node.contentCenter()); }

template <class T>
T* topmostShown(const auto& matches) {
    T* found = nullptr;
    // Later nodes are drawn over earlier ones, so the last match overwrites the others.
    for (T* node : Harness::findAll<T>()) {
        if (matches(*node) && Harness::isShown(*node)) found = node;
    }
    return found;
}

}  // namespace

class Harness::Recorder : public SilentAudioDevice {
public:
    struct Loop {
        Bus bus;
        std::string name;
    };

    Recorder(std::vector<std::string>& started, std::vector<std::string>& preloaded)
        : started_(started), preloaded_(preloaded) {}

    void preload(const std::string& path) override { preloaded_.push_back(std::filesystem::path(path).stem()); }
    void play(Bus bus, const std::string& path, bool loop, SoundId id) override {
        started_.push_back(std::filesystem::path(path).stem());
        // Only looping sounds are entered, so stopping a one-shot erases nothing.
        if (loop) loops[id] = {bus, started_.back()};
    }
    void stop(SoundId id) override { loops.erase(id); }
    void stopAll(Bus bus) override {
        std::erase_if(loops, [=](const auto& entry) { return entry.second.bus == bus; });
    }

    std::map<SoundId, Loop> loops;

private:
    std::vector<std::string>& started_;
    std::vector<std::string>& preloaded_;
};

std::string bakedAssetRoot() { return VELORIA_ASSET_DIR; }

Harness::Harness(const HarnessOptions& options)
    : directorOptions_{options.frameSize, options.assetRoot,
                       options.writableDirectory.empty() ? ownFolder_.path() : options.writableDirectory,
                       options.seed} {
    // Set before the engine starts, so that an asset that fails during startup is reported too.
    setAssetErrorHandler([this](const std::string& line) {
        if (assetErrors_) return assetErrors_->push_back(line);
        ADD_FAILURE() << line;
    });
    restartEngine();
}

Harness::~Harness() {
    // The engine goes first, while the handler that captures this harness is still in place.
    director_.reset();
    setAssetErrorHandler({});
}

void Harness::restartEngine() {
    director_.emplace(directorOptions_);
    auto recorder = std::make_unique<Recorder>(sounds, preloadedSounds);
    // The plain pointer is taken before the audio engine becomes the owner. Each restart replaces
    // it, so loops start empty while the lists of sounds carry on.
    recorder_ = recorder.get();
    audio().setDevice(std::move(recorder));
}

void Harness::step(int frames) {
    for (; frames > 0; --frames, ++frames_) {
        beforeFrame();
        director().step(kFrameSeconds);
    }
}

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is one, and 0.008 s is none.
void Harness::runFor(float seconds) { step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

bool Harness::runUntil(const std::function<bool()>& done, float limit) {
    // The condition is tested before the deadline, so one that already holds costs no frame, and
    // one met by the last frame still counts.
    for (const float deadline = now() + limit; !done(); step()) {
        if (now() >= deadline) return false;
    }
    return true;
}

// With no frames between, the touch goes down and up at one point without a move, over two steps.
void Harness::tap(Vec2 point) { drag(point, point, 0); }

void Harness::tap(const Node* node) {
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_NE(node, nullptr) << "nothing to tap; the screen says " << testing::PrintToString(shownTexts());
    tap(middleOf(*node));
}

void Harness::tapText(std::string_view text) {
    SCOPED_TRACE(text);
    tap(findLabel(text));
}

void Harness::tapPicture(std::string_view name) {
    SCOPED_TRACE(name);
    tap(findSprite(name));
}

void Harness::drag(Vec2 from, Vec2 to, int frames) {
    input().touchDown(kFinger, from);
    step();
    for (int frame = 1; frame <= frames; ++frame) {
        // With 6 frames the finger moves by sixths and reaches the end before it lifts, 8 steps in
        // all.
        input().touchMove(kFinger, mix(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        step();
    }
    input().touchUp(kFinger, to);
    step();
}

void Harness::pressKey(Key key) {
    input().keyDown(key);
    input().keyUp(key);
    step();
}

void Harness::type(std::string_view text) {
    ASSERT_NE(input().textFocus(), nullptr);
    input().textFocus()->insertText(text);
    step();
}

void Harness::forEachNode(Node* root, const std::function<void(Node*)>& visit) {
    if (!root) return;
    const auto& children = root->children();
    // Children below z 0 are drawn before their parent.
    const auto firstAbove = std::ranges::find_if(children, [](const auto& child) { return child->zOrder() >= 0; });
    // Relies on children sorted by z: for -1, 0 and 2 the order is -1, the parent, 0, 2. The
    // visitor must not add or remove children, as iterators into the list are held across its
    // calls.
    for (auto child = children.begin(); child != firstAbove; ++child) forEachNode(*child, visit);
    visit(root);
    for (auto child = firstAbove; child != children.end(); ++child) forEachNode(*child, visit);
}

bool Harness::isShown(const Node& node) {
    const Vec2 middle = middleOf(node);
    return node.opacity() > 0 && node.isShownAt(middle) && Rect{{}, director().visibleSize()}.contains(middle);
}

Label* Harness::findLabel(std::string_view text) {
    // An exact match wins even when a longer text that contains it is drawn above.
    if (Label* exact = topmostShown<Label>([&](const Label& label) { return label.text() == text; })) return exact;
    return topmostShown<Label>([&](const Label& label) { return label.text().find(text) != std::string::npos; });
}

Sprite* Harness::findSprite(std::string_view name) {
    return topmostShown<Sprite>([&](const Sprite& sprite) { return sprite.pictureName() == name; });
}

std::vector<std::string> Harness::shownTexts() {
    std::vector<std::string> texts;
    for (Label* label : findAll<Label>()) {
        if (isShown(*label)) texts.push_back(label->text());
    }
    return texts;
}

Image Harness::capture() {
    director().setGraphicsDevice(&offscreenDevice());
    Image image = director().captureFrame();
    // Detached again unless a test asked to keep it, so later steps run without a renderer.
    if (!keepsDevice_) director().setGraphicsDevice(nullptr);
    return image;
}

GraphicsDevice& Harness::keepGraphicsDevice() {
    keepsDevice_ = true;
    director().setGraphicsDevice(&offscreenDevice());
    return offscreenDevice();
}

void Harness::screenshot(std::string_view name) {
    if (!std::getenv("VELORIA_SCREENSHOTS")) return;
    std::filesystem::create_directories(VELORIA_SCREENSHOT_DIR);
    EXPECT_TRUE(savePng(capture(), VELORIA_SCREENSHOT_DIR "/" + std::string(name) + ".png"));
}

std::vector<std::string> Harness::loopingSounds() const {
    std::vector<std::string> names;
    // In the order of sound ids; a file looping twice is listed twice.
    for (const auto& [id, loop] : recorder_->loops) names.push_back(loop.name);
    return names;
}

}  // namespace support
