/*
 * Turns touches, pinches and keys into calls to the listeners found in the tree under root_.
 * touchDown() settles which nodes follow a finger, and its later moves and its end go to those
 * followers; a finger that nobody swallowed is also reported to the multi-touch listeners. Real
 * fingers and the imagined pinch exclude each other. Handlers may change the tree or the
 * listeners, so events walk a copied node list and look up the handlers just before calling them.
 */
#include "engine/scene/Input.h"

#include <algorithm>

namespace engine {
namespace {

/// Real fingers count from 0.
constexpr int kFirstPinchId = -2;

}  // namespace

void Input::setRoot(Node* root) {
    // Goes first, as the multi-touch listeners are found through the old root.
    cancelTouches();
    root_ = root;
}

// The reverse of drawing order, relying on children_ being sorted by z: children with z -1, 0 and
// 2 give 2, 0, the node itself, then -1.
void Input::collectListening(Node& node, std::vector<Ref<Node>>& found) {
    auto next = node.children_.rbegin();
    for (; next != node.children_.rend() && (*next)->zOrder_ >= 0; ++next) collectListening(**next, found);
    if (node.listeners_) found.emplace_back(&node);
    for (; next != node.children_.rend(); ++next) collectListening(**next, found);
}

/// Topmost first. Being a copy, the list leaves out whoever starts listening during the event.
std::vector<Ref<Node>> Input::listeningNodes() const {
    std::vector<Ref<Node>> found;
    if (root_) collectListening(*root_, found);
    return found;
}

/// None for a node that an earlier listener has removed.
std::shared_ptr<Listeners> Input::listenersOf(const Node& node) {
    // A shared empty set spares the callers a null check. The returned pointer also keeps the
    // handlers alive if one of them replaces its node's listeners.
    static const auto none = std::make_shared<Listeners>();
    return node.isRunning() ? node.listeners_ : none;
}

// The pointer is into fingers_ and holds only until that list changes.
Input::Finger* Input::findFinger(int id) {
    const auto found = std::ranges::find(fingers_, id, [](const Finger& finger) { return finger.touch.id; });
    return found == fingers_.end() ? nullptr : &*found;
}

void Input::touchDown(int id, Vec2 location) {
    endPinch();
    if (!root_ || findFinger(id)) return;

    Finger finger{{id, location, location, location}};
    const auto nodes = listeningNodes();
    for (Node* node : nodes) {
        const auto listeners = listenersOf(*node);
        // A node follows the finger only if its handler returns true.
        if (!listeners->touch.began || !listeners->touch.began(finger.touch)) continue;
        finger.followers.emplace_back(node);
        finger.swallowed = listeners->touch.swallows;
        // Nodes further down are not asked, but followers found above stay followers.
        if (finger.swallowed) break;
    }
    fingers_.push_back(finger);
    if (!finger.swallowed) tellAll(nodes, {&finger.touch, 1}, &MultiTouchListener::began);
}

void Input::touchMove(int id, Vec2 location) {
    Finger* finger = findFinger(id);
    if (!finger || finger->touch.location == location) return;
    finger->touch.previous = std::exchange(finger->touch.location, location);
    // Passes a copy, since a handler may cancel the touches and so empty fingers_.
    tell(Finger(*finger), &TouchListener::moved, &MultiTouchListener::moved);
}

void Input::touchUp(int id, Vec2 location) {
    // Reports a changed location as a move first. The finger is looked up afterwards because the
    // move's handlers may have removed it.
    touchMove(id, location);
    Finger* finger = findFinger(id);
    if (!finger) return;
    const Finger lifted = std::move(*finger);
    // Erased before anyone is told, so a handler that cancels all touches does not end this one
    // twice.
    fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
    tell(lifted, &TouchListener::ended, &MultiTouchListener::ended);
}

void Input::cancelTouches() {
    endPinch();
    for (const Finger& finger : std::exchange(fingers_, {})) {
        // Multi-touch listeners hear a cancelled finger as an ended one.
        tell(finger, &TouchListener::cancelled, &MultiTouchListener::ended);
    }
}

void Input::pinch(Vec2 center, float span) {
    if (!fingers_.empty()) return;
    // A span of 40 around (100, 50) puts the fingers at (80, 50) and (120, 50).
    const Vec2 places[] = {center - Vec2{span / 2, 0}, center + Vec2{span / 2, 0}};
    if (pinchFingers_.empty()) {
        int id = kFirstPinchId;
        for (const Vec2 place : places) pinchFingers_.push_back({id++, place, place, place});
        return tellAll(listeningNodes(), pinchFingers_, &MultiTouchListener::began);
    }
    // The ids -2 and -1 become the indices 0 and 1.
    for (Touch& touch : pinchFingers_) touch.previous = std::exchange(touch.location, places[touch.id - kFirstPinchId]);
    tellAll(listeningNodes(), pinchFingers_, &MultiTouchListener::moved);
}

void Input::endPinch() {
    const auto lifted = std::exchange(pinchFingers_, {});
    if (!lifted.empty()) tellAll(listeningNodes(), lifted, &MultiTouchListener::ended);
}

void Input::keyDown(Key key) { tellKey(key, &KeyListener::pressed); }

void Input::keyUp(Key key) { tellKey(key, &KeyListener::released); }

void Input::tell(const Finger& finger, std::function<void(const Touch&)> TouchListener::*single,
                 MultiTouchListener::Handler MultiTouchListener::*multi) const {
    // Collected before the followers run, so a node that starts listening in one of their handlers
    // misses this event.
    const auto nodes = listeningNodes();
    for (Node* node : finger.followers) {
        const auto listeners = listenersOf(*node);
        if (const auto& handler = listeners->touch.*single) handler(finger.touch);
    }
    if (!finger.swallowed) tellAll(nodes, {&finger.touch, 1}, multi);
}

void Input::tellAll(const std::vector<Ref<Node>>& nodes, std::span<const Touch> touches,
                    MultiTouchListener::Handler MultiTouchListener::*phase) {
    for (Node* node : nodes) {
        const auto listeners = listenersOf(*node);
        if (const auto& handler = listeners->multiTouch.*phase) handler(touches);
    }
}

void Input::tellKey(Key key, std::function<void(Key)> KeyListener::*phase) const {
    // No listener can swallow a key; it reaches them all, topmost first.
    for (Node* node : listeningNodes()) {
        const auto listeners = listenersOf(*node);
        if (const auto& handler = listeners->key.*phase) handler(key);
    }
}

}  // namespace engine
