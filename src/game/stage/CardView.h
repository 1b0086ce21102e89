#pragma once

#include <functional>
#include <vector>

#include "game/app/Ui.h"

namespace veloria {

/// One constellation card, open: its name, its reward, and a button on the star of each of its stages.
class CardView : public Sprite {
public:
    struct Handlers {
        std::function<void()> close;
        /// Returns whether the press was taken.
        std::function<bool(int stage)> pickStage;
    };

    /// With `fadesIn`, what is written on the card appears over a second.
    CardView(int card, bool fadesIn, const Handlers& handlers);

    void fadeOutDetails(float seconds);

private:
    template <class T>
    T* addDetail(T* node, const Placement& placement);
    void addName(float y);
    void addOrnament(const Label* name, float side);
    void addReward();
    void addStarButton(int slot, Vec2 onArt, const Handlers& handlers);

    int card;
    bool fadesIn;
    std::vector<Node*> details;
};

}  // namespace veloria
