#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace engine {

/// A button of a Menu, anchored at its centre and as large as its normal image. Its opacity and colour reach its
/// images but not the children added to it.
class MenuItem : public Node {
public:
    using Callback = std::function<void()>;

    /// Shows `pressed` in place of `normal` under a finger. Without one, as for a label, the item swells instead.
    MenuItem(Node* normal, Node* pressed, Callback callback);
    static MenuItem* create(Node* normal, Node* pressed, Callback callback) {
        return make<MenuItem>(normal, pressed, std::move(callback));
    }

    Node* normalImage() const { return normal_; }
    Node* pressedImage() const { return pressed_; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

protected:
    bool passesTintTo(const Node& child) const override { return &child == normal_ || &child == pressed_; }

private:
    friend class Menu;

    void setPressed(bool pressed);
    void activate();

    Ref<Node> normal_;
    Ref<Node> pressed_;
    Callback callback_;
    bool enabled_ = true;
};

/// Turns touches into presses of the MenuItems among its children. It takes a touch only on a visible, enabled
/// item, at any opacity, and then swallows it. It stands at (0, 0); its opacity and colour reach its children.
class Menu : public Layer {
public:
    Menu();
    static Menu* create() { return make<Menu>(); }

    void setEnabled(bool enabled) { enabled_ = enabled; }

    /// The item that a touch there would press.
    MenuItem* itemAt(Vec2 world) const;

protected:
    bool passesTintTo(const Node&) const override { return true; }
    void onExit() override { hold(nullptr); }

private:
    void hold(MenuItem* item);
    void lift();

    Ref<MenuItem> held_;
    bool enabled_ = true;
};

}  // namespace engine
