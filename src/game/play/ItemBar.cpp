/*
 * Lays out the option button and one slot per hammer along the bottom, and redraws the slots from
 * the locks and the stock. Each slot has a menu of its own, and its press is passed on to the
 * owner with the item's index. The stock is read from the app on each `refresh` and not kept, so
 * `refresh` must follow every change of a count or a lock.
 */
#include "game/play/ItemBar.h"

#include "game/app/GameApp.h"
#include "game/play/PlayTags.h"
#include "game/stage/Effects.h"

namespace veloria {
namespace {

constexpr float kSpacing = 58;
constexpr int kPlusMarkTag = 1;

bool itemsAreFree() { return app().tutorialIndex == kTutorialItems; }

// Items count from 0 but their pictures from 1: item 0 uses `item_1_normal.png`.
std::string picture(int item, std::string_view look) { return fmt::format("item_{}_{}.png", item + 1, look); }

}  // namespace

bool isInStock(int item) { return itemsAreFree() || app().itemCounts[item] != 0; }

ItemBar::ItemBar(Node& layer, std::function<void()> onOption, const std::function<void(int)>& onItem)
    : layer(layer), optionMenu(layer.add(Menu::create(), {.z = PlayZ::kOptionMenu, .tag = PlayTag::kOptionMenu})) {
    MenuItem* option = button("setup_btn.png", std::move(onOption));
    optionMenu->add(option, {.at = {option->width(), option->height()}});
    for (int item = 0; item < kHammerKinds; ++item) {
        // Item 1 sits in the middle, with 0 and 2 at 58 to either side. The lambda holds its own
        // copy of `onItem`, so it doesn't depend on the constructor's argument.
        slots[item] = addSlot(item, {screenWidth() / 2 + kSpacing * (item - 1), option->y()}, [=] { onItem(item); });
    }
    // An empty list of locks is all false, so every slot starts closed until the owner passes the
    // real ones.
    refresh({});
}

ItemBar::Slot ItemBar::addSlot(int item, Vec2 place, std::function<void()> onPress) {
    Slot slot;
    slot.menu = layer.add(Menu::create(), {.z = PlayZ::kItemButton, .tag = PlayTag::kFirstItemMenu + item});
    slot.button = slot.menu->add(button(picture(item, "close"), std::move(onPress)),
                                 {.at = place, .tag = PlayTag::kFirstItemButton + item});
    slot.badge =
        layer.add(sprite(picture(item, "count_bg")),
                  {.at = place + Vec2{17, 17}, .z = PlayZ::kItemButton, .tag = PlayTag::kFirstItemBadge + item});
    slot.plusMark = slot.badge->add(sprite("item_plus_mark.png"),
                                    {.at = slot.badge->contentCenter() + Vec2{-0.5, 1}, .z = 1, .tag = kPlusMarkTag});
    slot.count = layer.add(label("", 10, {.color = kBlack}), {.at = slot.badge->position() - Vec2{0.5, 0.5},
                                                              .z = PlayZ::kItemCount,
                                                              .tag = PlayTag::kFirstItemCount + item});
    // Decided once, at construction, so the lesson must be set before the bar is built.
    if (itemsAreFree()) {
        const Placement ring{
            .at = place + Vec2{-0.7, 1.3}, .z = PlayZ::kItemRing, .tag = PlayTag::kFirstItemRing + item, .scale = 1.05};
        pulse(layer.add(sprite(kRingPicture), ring), {1.5, 1.5});
    }
    return slot;
}

void ItemBar::refresh(const std::array<bool, kItemLockCount>& allowed) {
    for (int item = 0; item < kHammerKinds; ++item) {
        const Slot& slot = slots[item];
        const bool open = allowed[item];
        setPictures(*slot.button, picture(item, open ? "normal" : "close"), picture(item, open ? "selected" : "close"));
        // Depends on the lock alone. An open item that has run out can still be pressed and shows
        // the plus mark.
        slot.button->setEnabled(open);
        slot.badge->setVisible(open);
        slot.plusMark->setVisible(!isInStock(item));
        // The plus mark is hidden along with its parent, the badge. The count is a child of the
        // layer, so it has to test `open` itself.
        slot.count->setVisible(open && isInStock(item));
        slot.count->setText(itemsAreFree() ? "∞" : std::to_string(app().itemCounts[item]));
    }
}

// Switches the menus and leaves the buttons as `refresh` set them, so turning everything on again
// does not open a locked item.
void ItemBar::setAllMenuButtonSet(bool enabled) {
    optionMenu->setEnabled(enabled);
    for (const Slot& slot : slots) slot.menu->setEnabled(enabled);
}

void ItemBar::removeTutorialRings() {
    for (int item = 0; item < kHammerKinds; ++item) layer.removeChild(PlayTag::kFirstItemRing + item);
}

}  // namespace veloria
