#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/action/Scheduler.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Touch.h"

namespace engine {

class DrawList;

inline constexpr int kNoTag = -1;

/// An optional point that can be written as {x, y}.
struct OptionalPoint : std::optional<Vec2> {
    using optional::optional;
    constexpr OptionalPoint(Number auto x, Number auto y) : optional(Vec2{x, y}) {}
};

/// Where and how a child is added, as designated initialisers in this order. What is left out stays as it is.
///
///     panel->add(star, {.at = {12, height / 2}, .z = 2, .scale = 0.46, .opacity = 0});
struct Placement {
    OptionalPoint at;
    std::optional<int> z;
    std::optional<int> tag;
    OptionalPoint anchor;
    std::optional<float> scale;
    std::optional<float> scaleX;
    std::optional<float> scaleY;
    std::optional<float> rotation;
    std::optional<int> opacity;
    std::optional<Color> color;
    std::optional<bool> visible;
};

/// An element of the scene graph. A parent keeps its children alive; a removed node stays valid to the end of the
/// frame, so a callback may remove the node it was called for.
class Node : public RefCounted {
public:
    Node();
    static Node* create() { return make<Node>(); }

    // The tree.

    /// Adds `child` and returns it. Equal z draws in the order of adding; negative z draws behind this node.
    template <class T>
    T* add(T* child, const Placement& placement = {}) {
        attach(child, placement);
        return child;
    }
    /// The oldest direct child with that tag; null if there is none or it is no T.
    template <class T = Node>
    T* child(int tag) const {
        return dynamic_cast<T*>(findChild(tag));
    }
    /// In drawing order. Copy the list before removing from it.
    const std::vector<Ref<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }

    /// Also stops the actions, timers and observers of this node and of all below it. Harmless without a parent.
    void removeFromParent();
    /// Removes the oldest child with that tag, if there is one.
    void removeChild(int tag);
    void removeAllChildren();

    /// Whether the node is part of a scene that has entered.
    bool isRunning() const { return running_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return zOrder_; }
    /// A node that changes its z goes on top of those that have that z already.
    void setZOrder(int z);

    // Place and look.

    Vec2 position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    void setPosition(Vec2 position) { position_ = position; }
    void setX(float x) { position_.x = x; }
    void setY(float y) { position_.y = y; }

    /// The point of the content, in fractions of its size, that stands on the position and is the pivot.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }

    /// Before scaling. Children are placed from the content's lower-left corner.
    Size contentSize() const { return contentSize_; }
    float width() const { return contentSize_.width; }
    float height() const { return contentSize_.height; }
    Vec2 contentCenter() const { return contentSize_.center(); }
    void setContentSize(Size size) { contentSize_ = size; }

    float scaleX() const { return scale_.x; }
    float scaleY() const { return scale_.y; }
    void setScale(float scale) { scale_ = {scale, scale}; }
    void setScale(float x, float y) { scale_ = {x, y}; }
    void setScaleX(float x) { scale_.x = x; }
    void setScaleY(float y) { scale_.y = y; }

    /// Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    /// A hidden node hides its children too, but keeps running its actions.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    /// 0 to 255. Opacity and colour do not reach children, except in menus.
    int opacity() const { return opacity_; }
    void setOpacity(int opacity);
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

    /// Applies the members that are given.
    void place(const Placement& placement);

    // Spaces. The world is the screen.

    Transform toParentTransform() const;
    Transform toWorldTransform() const;
    Vec2 toWorld(Vec2 local) const { return toWorldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const { return toWorldTransform().inverse().apply(world); }
    /// The content as it is drawn, in the parent's space.
    Rect boundingBox() const { return toParentTransform().apply(Rect{{}, contentSize_}); }
    bool containsWorldPoint(Vec2 world) const { return Rect{{}, contentSize_}.contains(toLocal(world)); }
    /// Whether that point of the screen shows this node, as far as hiding and clipping go.
    bool isShownAt(Vec2 world) const;

    // Actions (Actions.h). Starting one never runs a step at once.

    void run(ActionPtr action, int tag = kNoTag);
    void run(EndlessAction action, int tag = kNoTag);
    /// Stops the oldest action with that tag, if there is one.
    void stopAction(int tag);
    void stopAllActions();
    bool hasAction(int tag) const;
    /// This node's own actions. One counts during its last callback and not after it.
    int actionCount() const { return static_cast<int>(actions_.size()); }

    // Timers, named by a member function that takes the elapsed seconds or nothing.

    /// Repeats, first after one whole interval; 0 is every frame. Scheduling it again only changes the interval.
    template <class T, class... Seconds>
    void schedule(void (T::*method)(Seconds...), float interval = 0) {
        addTimer({this, method}, Scheduler::bind(static_cast<T*>(this), method), interval, true);
    }
    template <class T, class... Seconds>
    void scheduleOnce(void (T::*method)(Seconds...), float seconds) {
        addTimer({this, method}, Scheduler::bind(static_cast<T*>(this), method), seconds, false);
    }
    template <class T, class... Seconds>
    void unschedule(void (T::*method)(Seconds...)) {
        scheduler().removeTimer({this, method});
    }
    /// Has update() called every frame, after the actions and before the timers.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Every timer of this node, and its update.
    void unscheduleAll();

    // Events. Observing ends when the node is removed or its scene is left; input reaches only the running scene.

    void observe(std::string_view notification, std::function<void(int payload)> handler);
    void observe(std::string_view notification, std::function<void()> handler);
    /// A node has one listener of each kind. Touches go to the node drawn last first, visible or not.
    void listenForTouches(TouchListener listener);
    void listenForMultiTouches(MultiTouchListener listener);
    void listenForKeys(KeyListener listener);

protected:
    ~Node() override;

    /// The node has become part of the running scene, and so have its children.
    virtual void onEnter() {}
    /// The node is leaving the running scene; its children have left.
    virtual void onExit() {}
    virtual void update(float /*seconds*/) {}

    /// Draws the node's own content. `tint` includes its colour and opacity.
    virtual void draw(DrawList& /*list*/, const Transform& /*toWorld*/, Tint /*tint*/) {}
    /// Draws the children behind, the node, and the children in front.
    virtual void drawWithChildren(DrawList& list, const Transform& toWorld, Tint tint);
    virtual bool passesTintTo(const Node& /*child*/) const { return false; }
    /// Whether nothing below this node is seen or touched outside its content.
    virtual bool clipsChildren() const { return false; }

    /// Makes the position that of the lower-left corner; the anchor remains the pivot.
    void placeByCorner() { placedByCorner_ = true; }

private:
    friend class Director;
    friend class Input;
    friend class Scheduler;

    void attach(Node* child, const Placement& placement);
    void insertByZOrder(Ref<Node> child);
    Node* findChild(int tag) const;
    void enter();
    void exit();
    void stopEverything();
    void stopOwnActivity();
    void visit(DrawList& list, const Transform& parentToWorld, Tint inherited);
    void finish(RunningAction& running);
    void addTimer(const TimerKey& key, Scheduler::Callback callback, float interval, bool repeats);
    Listeners& editListeners();

    Vec2 position_;
    Vec2 anchor_;
    Vec2 scale_{1, 1};
    Size contentSize_;
    float rotation_ = 0;
    Color color_;
    std::uint8_t opacity_ = kOpaque;
    bool visible_ = true;
    bool running_ = false;
    bool placedByCorner_ = false;
    bool updates_ = false;
    bool hasTimers_ = false;
    bool observes_ = false;
    int zOrder_ = 0;
    int tag_ = kNoTag;
    unsigned arrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::vector<RunningAction*> actions_;
    std::shared_ptr<Listeners> listeners_;
};

/// How many nodes exist, for leak checks.
int liveNodeCount();

}  // namespace engine
