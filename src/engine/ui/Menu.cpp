/*
 * Turns touches into button presses. The touch listener keeps the item under the finger in held_,
 * hold() moves the pressed look from one item to the next, and lift() runs the callback of the
 * item still held at the end. A cancelled touch lets go without a callback.
 */
#include "engine/ui/Menu.h"

namespace engine {
namespace {

constexpr float kSwell = 1.15f;

}  // namespace

MenuItem::MenuItem(Node* normal, Node* pressed, Callback callback)
    : normal_(normal), pressed_(pressed), callback_(std::move(callback)) {
    setAnchor({0.5, 0.5});
    setContentSize(normal->contentSize());
    add(normal, {.at = contentCenter(), .anchor = {0.5, 0.5}});
    if (pressed) add(pressed, {.at = contentCenter(), .anchor = {0.5, 0.5}, .visible = false});
}

void MenuItem::setPressed(bool pressed) {
    if (!pressed_) return normal_->setScale(pressed ? kSwell : 1);
    normal_->setVisible(!pressed);
    pressed_->setVisible(pressed);
}

void MenuItem::activate() {
    if (const Callback callback = callback_) callback();  // a copy, since it may replace itself
}

Menu::Menu() {
    listenForTouches({
        .began =
            [this](const Touch& touch) {
                if (held_) return false;  // one finger at a time
                hold(itemAt(touch.location));
                return held_ != nullptr;
            },
        .moved = [this](const Touch& touch) { hold(itemAt(touch.location)); },
        .ended = [this](const Touch&) { lift(); },
        .cancelled = [this](const Touch&) { hold(nullptr); },
        .swallows = true,
    });
}

MenuItem* Menu::itemAt(Vec2 world) const {
    if (!enabled_) return nullptr;
    // From the last child back, so that the later of two overlapping items wins.
    for (auto next = children().rbegin(); next != children().rend(); ++next) {
        auto* item = dynamic_cast<MenuItem*>(next->get());
        if (item && item->isEnabled() && item->containsWorldPoint(world) && item->isShownAt(world)) return item;
    }
    return nullptr;
}

void Menu::hold(MenuItem* item) {
    // Letting go first makes a move within one item harmless: it ends up pressed again.
    if (held_) held_->setPressed(false);
    held_ = item;
    if (held_) held_->setPressed(true);
}

void Menu::lift() {
    // A reference of its own, since hold(nullptr) gives up held_ and the callback may remove the
    // item from the menu.
    const Ref<MenuItem> item = held_;
    hold(nullptr);
    // Since the finger came down, the item may have been switched off or taken away.
    if (item && enabled_ && item->isEnabled() && item->isRunning()) item->activate();
}

}  // namespace engine
