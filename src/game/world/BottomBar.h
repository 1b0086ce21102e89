#pragma once

#include "game/app/Ui.h"

namespace veloria {

inline constexpr int kMapButtonPressedOpacity = 150;

/// The map's lower bar: five buttons, and above them the arrow that puts the bar away and brings it back.
class BottomBar : public Sprite {
public:
    /// The tags of the buttons.
    enum class Button { Location = 1, Mail, Friend, Heart, Setup, Arrow };

    explicit BottomBar(const std::function<void(Button)>& onPress);

    /// Slides to its place on the screen, or to the one below it.
    void slide(bool in);
    /// The arrow points up while the player has the bar put away.
    void setArrow(bool pointsUp, bool visible);
    /// A swelling echo of the button.
    void showMenuRing(Button pressed);
    void refreshMailBadge();

private:
    MenuItem* item(Button which) const { return menu->child<MenuItem>(static_cast<int>(which)); }

    Menu* menu;
    Sprite* mailBadge;
    Sprite* arrowGlow;
};

}  // namespace veloria
