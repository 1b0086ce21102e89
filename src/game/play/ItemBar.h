#pragma once

#include <array>
#include <functional>

#include "game/app/GameState.h"
#include "game/app/Ui.h"
#include "game/board/StageDocument.h"

namespace veloria {

/// The hammers, by their index in `GameApp::itemCounts`; `kShuffleItem` is the fourth.
enum Hammer { kLightningHammer, kCrossHammer, kGiantHammer };

/// Whether the player may swing that hammer without buying one. They are free during their lesson.
bool isInStock(int item);

/// The buttons along the bottom of the play layer: the pause, and the four hammers with their stocks.
class ItemBar {
public:
    ItemBar(Node& layer, std::function<void()> onOption, const std::function<void(int item)>& onItem);

    /// Shows the stocks of the hammers that the stage allows, and closes the others.
    void refresh(const std::array<bool, kItemLockCount>& allowed);
    /// Switches all buttons off, or on again but for the closed ones.
    void setAllMenuButtonSet(bool enabled);
    void removeTutorialRings();

private:
    struct Slot {
        Menu* menu;
        MenuItem* button;
        Sprite* badge;
        Sprite* plusMark;
        Label* count;
    };

    Slot addSlot(int item, Vec2 place, std::function<void()> onPress);

    Node& layer;
    Menu* optionMenu;
    std::array<Slot, kHammerKinds> slots;
};

}  // namespace veloria
