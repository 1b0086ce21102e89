#pragma once

#include <functional>
#include <string_view>

#include "game/net/ServerRequest.h"
#include "game/stage/FramedPopup.h"

namespace veloria {

/// What the three shops share: their shelves, their buttons, and buying something for crystals.
class ShopPopup : public FramedPopup {
protected:
    using FramedPopup::FramedPopup;

    /// What a shelf shows on its left.
    struct Pack {
        std::string_view amount;
        std::string_view bonus;
        std::string_view picture;
    };

    static constexpr int kShelves = 5;
    static constexpr std::string_view kButtonPicture = "btn_bg4.png";
    static constexpr int kPressedOpacity = 130;

    /// The title, the lines between the shelves, and the note at the bottom.
    void addShelves(std::string_view title, std::string_view note);
    /// The height of the line above a shelf, counted from 0.
    static float shelfTop(int shelf);
    /// Puts the pack on `parent` and returns the place of its button.
    static Vec2 addPack(Node* parent, int shelf, const Pack& pack);

    static MenuItem* priceButton(int crystals, std::function<void()> onPress);
    static MenuItem* confirmButton(std::function<void()> onPress);
    /// Sends `node` to `x` the way a row makes room for its confirmation.
    static void slideToX(Node* node, float x);

    /// Sends a purchase and takes the totals from the reply's list `totals`; the shop is locked meanwhile. A refusal
    /// leads to the crystal shop. Success shows a banner, whose end is onBannerGone().
    void buyForCrystals(ServerRequest request, std::string_view totals, std::function<void()> onBought);
    virtual void onBannerGone() { closing = false; }

    /// A sparkle on a number of the top bar.
    static void sparkle(Label* number, std::string_view plist);
    /// A shop may stand on the world map or in play, so both are told.
    static void reportNetworkError();

private:
    void showBanner();
};

}  // namespace veloria
