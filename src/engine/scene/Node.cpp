/*
 * Keeps the scene tree in order and ties actions, timers and observers to a node's place in it.
 * attach() sorts a child into children_ by z, an order that drawing, input and insertion all rely
 * on. enter() and exit() spread the running state down the tree, and removal goes through exit()
 * and stopEverything() before it unlinks the node. Running actions belong to the scheduler's side,
 * while actions_ holds pointers to them in starting order. Callbacks may change the tree at many
 * of these points, hence the copied lists and repeated checks.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Notifications.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

int nodeCount = 0;
// Gives children an age, which their place in the z-sorted list does not tell.
unsigned arrivals = 0;

}  // namespace

int liveNodeCount() { return nodeCount; }

Node::Node() { ++nodeCount; }

Node::~Node() {
    if (directorExists()) stopOwnActivity();
    // A child that someone else still holds outlives this node and must not keep a dangling
    // parent.
    for (Node* child : children_) child->parent_ = nullptr;
    --nodeCount;
}

void Node::attach(Node* child, const Placement& placement) {
    assert(child && !child->parent_);
    // Comes before the parent is set, so a z in the placement is merely stored and the child is
    // inserted once, in its final place.
    child->place(placement);
    child->parent_ = this;
    child->arrival_ = ++arrivals;
    insertByZOrder(child);
    if (running_) child->enter();
}

void Node::insertByZOrder(Ref<Node> child) {
    // Finds the end of the equal ones: a new 0 among 0, 0, 2 goes third, and is drawn after the
    // older zeros.
    const auto place =
        std::ranges::upper_bound(children_, child->zOrder_, {}, [](Node* each) { return each->zOrder_; });
    children_.insert(place, std::move(child));
}

// The whole list is searched, since an older child with a higher z stands behind a younger one
// with a lower z.
Node* Node::findChild(int tag) const {
    Node* oldest = nullptr;
    for (Node* child : children_) {
        if (child->tag_ == tag && (!oldest || child->arrival_ < oldest->arrival_)) oldest = child;
    }
    return oldest;
}

void Node::removeFromParent() {
    if (!parent_) return;
    // The parent may hold the last reference, and the lines below still use this node.
    keepUntilFrameEnd(this);
    if (running_) exit();
    stopEverything();
    // Checked again, because onExit() or a stopped action may already have removed the node.
    if (parent_) std::erase(std::exchange(parent_, nullptr)->children_, this);
}

void Node::removeChild(int tag) {
    if (Node* found = findChild(tag)) found->removeFromParent();
}

void Node::removeAllChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

void Node::setZOrder(int z) {
    if (std::exchange(zOrder_, z) == z || !parent_) return;
    // Erasing drops the parent's reference; this one carries the node over to its new place.
    Ref<Node> self = this;
    std::erase(parent_->children_, this);
    parent_->insertByZOrder(std::move(self));
}

void Node::enter() {
    running_ = true;
    for (Node* child : std::vector(children_)) {
        // Skips a child that a sibling's onEnter() has removed, or that has entered already.
        if (child->parent_ == this && !child->running_) child->enter();
    }
    onEnter();
}

void Node::exit() {
    // Cleared first, so a child added during the exit does not enter.
    running_ = false;
    for (Node* child : std::vector(children_)) {
        if (child->running_) child->exit();
    }
    onExit();
}

void Node::stopEverything() {
    stopOwnActivity();
    // A copy, since an action that is stopped may change the tree.
    for (Node* child : std::vector(children_)) child->stopEverything();
}

void Node::stopOwnActivity() {
    stopAllActions();
    unscheduleAll();
    if (std::exchange(observes_, false)) notifications().removeObservers(this);
}

// Clamping comes before the narrowing: 300 becomes 255, where the bare cast would give 44.
void Node::setOpacity(int opacity) { opacity_ = static_cast<std::uint8_t>(std::clamp(opacity, 0, kOpaque)); }

void Node::place(const Placement& placement) {
    if (placement.at) position_ = *placement.at;
    if (placement.z) setZOrder(*placement.z);
    if (placement.tag) tag_ = *placement.tag;
    if (placement.anchor) anchor_ = *placement.anchor;
    // The common scale goes before the single axes, so .scale = 2 with .scaleX = 1 gives (1, 2).
    if (placement.scale) setScale(*placement.scale);
    if (placement.scaleX) scale_.x = *placement.scaleX;
    if (placement.scaleY) scale_.y = *placement.scaleY;
    if (placement.rotation) rotation_ = *placement.rotation;
    if (placement.opacity) setOpacity(*placement.opacity);
    if (placement.color) color_ = *placement.color;
    if (placement.visible) visible_ = *placement.visible;
}

Transform Node::toParentTransform() const {
    const Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Transform transform = Transform::of(placedByCorner_ ? position_ + pivot : position_, -rotation_, scale_);
    // Shifts the origin so that the pivot lands on the position. Content of 100 x 50 with anchor
    // (0.5, 0.5) has the pivot (50, 25); at position (200, 100) and scale 2 its corner comes to
    // (100, 50). Placed by corner, it comes to (150, 75), and to the position itself at scale 1
    // without rotation.
    const Vec2 corner = transform.apply(-pivot);
    transform.tx = corner.x;
    transform.ty = corner.y;
    return transform;
}

Transform Node::toWorldTransform() const {
    return parent_ ? parent_->toWorldTransform() * toParentTransform() : toParentTransform();
}

bool Node::isShownAt(Vec2 world) const {
    // The node's own bounds count only if it clips; the same test then climbs to the root, so one
    // hidden ancestor is enough to say no.
    if (!visible_ || (clipsChildren() && !containsWorldPoint(world))) return false;
    return !parent_ || parent_->isShownAt(world);
}

void Node::run(ActionPtr action, int tag) {
    actions_.push_back(scheduler().addAction(std::move(action), *this, tag, false));
}

void Node::run(EndlessAction action, int tag) {
    actions_.push_back(scheduler().addAction(std::move(action.round), *this, tag, true));
}

void Node::stopAction(int tag) {
    const auto found = std::ranges::find(actions_, tag, &RunningAction::tag);
    if (found != actions_.end()) finish(**found);
}

void Node::stopAllActions() {
    // The list is emptied first, so an action started while these end lands in the new list and is
    // not stopped with them.
    for (RunningAction* running : std::exchange(actions_, {})) finish(*running);
}

bool Node::hasAction(int tag) const { return std::ranges::count(actions_, tag, &RunningAction::tag) > 0; }

// The record is marked and unlisted before end() runs, so code called from there no longer finds
// the action on this node. It is not freed here.
void Node::finish(RunningAction& running) {
    running.done = true;
    std::erase(actions_, &running);
    running.action->end();
}

void Node::addTimer(const TimerKey& key, Scheduler::Callback callback, float interval, bool repeats) {
    // Stays set when a single timer is removed, so it means that there may be timers, not that
    // there are.
    hasTimers_ = true;
    scheduler().addTimer(key, this, std::move(callback), interval, repeats);
}

void Node::scheduleUpdate() {
    // The flag keeps the node from being registered twice, however often this is called.
    if (!std::exchange(updates_, true)) scheduler().addUpdate(*this);
}

void Node::unscheduleUpdate() {
    if (std::exchange(updates_, false)) scheduler().removeUpdate(*this);
}

void Node::unscheduleAll() {
    if (std::exchange(hasTimers_, false)) scheduler().removeTimers(this);
    unscheduleUpdate();
}

void Node::observe(std::string_view notification, std::function<void(int)> handler) {
    observes_ = true;
    notifications().addObserver(this, notification, std::move(handler));
}

void Node::observe(std::string_view notification, std::function<void()> handler) {
    observe(notification, [handler = std::move(handler)](int) { handler(); });
}

// Copying carries over the other kinds of listener. Input holds the old set while it calls a
// handler from it, so the swap does not destroy that handler.
Listeners& Node::editListeners() {
    // A fresh copy, since one of the present handlers may be the caller.
    listeners_ = listeners_ ? std::make_shared<Listeners>(*listeners_) : std::make_shared<Listeners>();
    return *listeners_;
}

void Node::listenForTouches(TouchListener listener) { editListeners().touch = std::move(listener); }

void Node::listenForMultiTouches(MultiTouchListener listener) { editListeners().multiTouch = std::move(listener); }

void Node::listenForKeys(KeyListener listener) { editListeners().key = std::move(listener); }

void Node::visit(DrawList& list, const Transform& parentToWorld, Tint inherited) {
    if (!visible_) return;
    const Transform toWorld = parentToWorld * toParentTransform();
    const Tint tint = inherited * Tint::of(color_, opacity_);
    if (!clipsChildren()) return drawWithChildren(list, toWorld, tint);

    const Rect outerClip = list.clip();
    // Intersecting means a nested clip can only narrow the outer one, which is put back below for
    // the siblings drawn next.
    list.setClip(outerClip.intersection(toWorld.apply(Rect{{}, contentSize_})));
    drawWithChildren(list, toWorld, tint);
    list.setClip(outerClip);
}

void Node::drawWithChildren(DrawList& list, const Transform& toWorld, Tint tint) {
    const auto visitChild = [&](Node* child) { child->visit(list, toWorld, passesTintTo(*child) ? tint : Tint{}); };
    auto next = children_.begin();
    for (; next != children_.end() && (*next)->zOrder_ < 0; ++next) visitChild(*next);
    // A fully transparent node skips only its own drawing; its children are still visited, with a
    // fresh tint unless passesTintTo() says otherwise.
    if (tint.a > 0) draw(list, toWorld, tint);
    std::for_each(next, children_.end(), visitChild);
}

}  // namespace engine
