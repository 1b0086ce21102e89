/*
 * Moves scenes through three slots: replaceScene() only fills nextScene_, switchScene() makes that
 * scene the running one, and the scene before it waits in outgoingScene_ until finishTransition()
 * retires it. step() drives this in a fixed order: queued calls, the scheduler's tick, the end of
 * a transition, the switch, and last the release of kept objects. Input has no root from the
 * switch until the transition finishes. drawFrame() reads the same slots and blends two scenes
 * while outgoingScene_ is set.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>

#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Services.h"

namespace engine {
namespace {

constexpr float kDefaultDesignWidth = 320;
// After a stall of 2 seconds, actions and transitions advance by 0.25 only, so they do not leap to
// their end.
constexpr float kLongestStep = 0.25f;

Director* theDirector = nullptr;

}  // namespace

Director& director() {
    assert(theDirector);
    return *theDirector;
}

bool directorExists() { return theDirector != nullptr; }

Director::Director(const DirectorOptions& options)
    : services_(std::make_unique<Services>(options)), frameSize_(options.frameSize) {
    assert(!theDirector);
    theDirector = this;
    setDesignWidth(kDefaultDesignWidth);
    seedRandom(options.seed);
}

Director::~Director() {
    // Nodes use the services as they go, so whatever may hold one is emptied first.
    services_->input.setRoot(nullptr);
    for (Ref<Scene>* scene : {&outgoingScene_, &scene_, &nextScene_}) retire(*scene);
    // Tasks and kept objects go while the scheduler still exists, because a dying node stops its
    // actions and timers through it.
    discardMainThreadTasks();
    services_->httpClient.reset();
    releaseKeptObjects();
    services_->scheduler.clear();
    releaseKeptObjects();
    // Comes last, since ~Node() asks directorExists() before it touches any service.
    theDirector = nullptr;
}

void Director::setDesignWidth(float width) {
    // A 720 x 1280 frame with width 320 gives 568.9, rounded up to 569. Layers read this size when
    // they are built, so a later change does not resize them.
    visibleSize_ = {width, std::ceil(width * frameSize_.height / frameSize_.width)};
}

void Director::replaceScene(Scene* scene, Transition transition) {
    // A scene that was queued but not yet switched to is dropped without ever entering.
    retire(nextScene_);
    nextScene_ = scene;
    nextTransition_ = transition;
}

void Director::step(float seconds) {
    justSwitched_ = false;
    // Calls that came during the launch wait for the first scene, or they would find nobody to talk to.
    if (scene_ || !nextScene_) runMainThreadTasks();
    if (animating_) {
        seconds = std::min(seconds, kLongestStep);
        services_->scheduler.tick(seconds);
        transitionElapsed_ += seconds;
        // A waiting scene cuts the present transition short, as there is room for one outgoing
        // scene only.
        if (outgoingScene_ && (nextScene_ || transitionElapsed_ >= transition_.seconds)) finishTransition();
        if (nextScene_) switchScene();
    }
    releaseKeptObjects();
}

void Director::switchScene() {
    justSwitched_ = true;
    // Touches are cancelled while the old scene is still running and can hear of it.
    services_->input.setRoot(nullptr);
    transition_ = scene_ ? nextTransition_ : Transition{};
    transitionElapsed_ = 0;
    // Must precede the exchange below: the picture is taken while scene_ is still the old scene.
    if (transition_.kind == Transition::Kind::CrossFade && device_) outgoingPicture_ = make<Texture>(captureFrame());

    const Ref<Scene> incoming = std::exchange(nextScene_, nullptr);
    // Retiring empties scene_, so outgoingScene_ becomes null and the last line finishes at once.
    // Otherwise the old scene stays running until the transition ends.
    if (transition_.kind == Transition::Kind::Cut || transition_.seconds <= 0) retire(scene_);
    outgoingScene_ = std::exchange(scene_, incoming);
    incoming->enter();
    if (!outgoingScene_) finishTransition();
}

void Director::finishTransition() {
    retire(outgoingScene_);
    outgoingPicture_ = nullptr;
    services_->input.setRoot(scene_);
}

// Keeping the scene to the frame's end lets it be retired from one of its own callbacks.
// Everything is stopped after exit(), which also catches what onExit() started.
void Director::retire(Ref<Scene>& scene) {
    if (!scene) return;
    keepUntilFrameEnd(scene);
    if (scene->isRunning()) scene->exit();
    scene->stopEverything();
    scene = nullptr;
}

void Director::setGraphicsDevice(GraphicsDevice* device) {
    device_ = device;
    services_->pictures.setDevice(device);
}

const DrawList& Director::drawFrame() {
    // The one list is reused, so captureFrame(), which draws through here, overwrites a list
    // returned earlier.
    DrawList& list = services_->drawList;
    list.reset(visibleSize_);
    if (outgoingScene_) {
        drawTransition(list);
    } else if (scene_) {
        scene_->visit(list, {}, {});
    }
    list.finish();
    return list;
}

void Director::drawTransition(DrawList& list) {
    // Never divides by zero: switchScene() leaves an outgoing scene only if the transition lasts
    // longer than 0 seconds.
    const float progress = transitionElapsed_ / transition_.seconds;
    const Rect screen{{}, visibleSize_};
    if (transition_.kind == Transition::Kind::FadeThroughBlack) {
        (progress < 0.5f ? outgoingScene_ : scene_)->visit(list, {}, {});
        // Black covers 0.5 at progress 0.25, 1 at 0.5 and 0.5 again at 0.75, so the scenes change
        // places while nothing shows.
        list.add(pictures().white(), {}, {}, screen, {0, 0, 0, 1 - std::abs(2 * progress - 1)});
        return;
    }
    // The outgoing scene fades as one still picture; node by node, its layers would show through each other.
    scene_->visit(list, {}, {});
    if (outgoingPicture_) list.add(*outgoingPicture_, {}, {}, screen, {1, 1, 1, 1 - progress});
}

Image Director::captureFrame() { return device_ ? device_->capture(drawFrame(), frameSize_) : Image{}; }

bool Director::saveScreenshot(const std::string& path) { return device_ && savePng(captureFrame(), path); }

}  // namespace engine
