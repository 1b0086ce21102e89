/*
 * Puts the question whether to quit on the running scene, or takes it away; the node's tag is the
 * only record of its being open, so nothing has to be reset when the scene changes.
 */
#include "desktop/ExitDialog.h"

#include "game/app/Ui.h"

namespace desktop {
namespace {

using namespace veloria;

/// On the scene itself, above its one layer.
constexpr int kDialogTag = 100;
constexpr int kDialogZ = 1;

MenuItem* choice(std::string_view text, std::function<void()> onPress) {
    MenuItem* item = button("btn_bg4.png", std::move(onPress), 130);
    item->add(label(text, 14), {.at = item->contentCenter(), .z = 1});
    return item;
}

}  // namespace

void toggleExitDialog() {
    Scene* scene = director().runningScene();
    if (!scene) return;
    if (Node* open = scene->child(kDialogTag)) return open->removeFromParent();

    auto* dialog = scene->add(ColorLayer::create({0, 0, 0}, 210), {.z = kDialogZ, .tag = kDialogTag});
    // Claims and swallows touches, so that those beside the buttons do not reach the game
    // underneath.
    dialog->listenForTouches({.began = [](const Touch&) { return true; }, .swallows = true});
    dialog->add(label("게임을 종료할까요?", 18), {.at = screenCenter() + Vec2{0, 40}});
    auto* menu = dialog->add(Menu::create());
    // Cancelling is the same toggle, which now finds the dialog and removes it.
    menu->add(choice("취소", toggleExitDialog), {.at = screenCenter() + Vec2{-50, -20}});
    menu->add(choice("종료", [] { director().end(); }), {.at = screenCenter() + Vec2{50, -20}});
}

}  // namespace desktop
