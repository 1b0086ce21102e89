#pragma once

#include <functional>

#include "game/app/Ui.h"

namespace veloria {

/// The three boxes along the top of the screen: hearts with their refill timer, crystals and total stars.
class TopBar : public Menu {
public:
    /// The boxes, of hearts, crystals and stars.
    static constexpr int kHeartsTag = 1;
    static constexpr int kCrystalsTag = 2;
    static constexpr int kStarsTag = 3;
    /// The numbers in the boxes: the hearts' count, and the value of each box (the hearts' timer, crystals, stars).
    static constexpr int kHeartCountTag = 20;
    static constexpr int kValueTag = 21;

    struct Handlers {
        std::function<void()> hearts, crystals, stars;
    };

    /// `gap` lies between the top of the screen and the boxes; a negative one starts them above the screen.
    explicit TopBar(Handlers handlers, float gap = 7);

    void refreshHearts();
    void refreshCrystals();
    void refreshStars();

    /// Greys the heart and star boxes and switches them off.
    void allowCrystalsOnly();
    /// After `wait`, moves the boxes in 0.3 s to where that gap puts them.
    void slideTo(float gap, float wait);

    float boxY() const { return starBox->y(); }

    /// For effects: the numbers, each a child of its box.
    Label* heartsLabel() const { return heartCount; }
    Label* crystalsLabel() const { return crystalCount; }

private:
    float yForGap(float gap) const;

    MenuItem* heartBox;
    MenuItem* crystalBox;
    MenuItem* starBox;
    Sprite* heartIcon;
    Sprite* starIcon;
    Label* heartCount;
    Label* heartTimer;
    Label* crystalCount;
    Label* starCount;
};

}  // namespace veloria
