#pragma once

#include <functional>

#include "game/app/Ui.h"

namespace veloria {

/// Rises from the bottom of the screen while a hammer is aimed: its picture, an instruction, OK and close.
class ItemPanel : public Sprite {
public:
    ItemPanel(int item, std::function<void()> onOk, std::function<void()> onClose);

    /// Takes the buttons away: the hammer is being paid for.
    void showCasting();
    /// Sets the picture throbbing, and returns the point of the screen that its beam comes from.
    Vec2 charge();
    /// Sinks out of sight and removes itself. It takes no touch meanwhile.
    void close();

private:
    float hiddenY() const { return -height() - 80; }
    ActionPtr slideTo(float y) const { return easeInOut(moveTo(0.5, {x(), y}), 2); }

    Sprite* hammer;
    Label* instruction;
    Menu* menu;
    Sprite* okRing;
};

}  // namespace veloria
