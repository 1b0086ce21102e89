#pragma once

#include "game/shop/ShopPopup.h"

namespace veloria {

/// The item shop inside play: three of one hammer for crystals. It leaves by itself after a purchase.
class buyItemLayer : public ShopPopup {
public:
    buyItemLayer() : ShopPopup(notification::kBuyItemLayerCall) {}
    static buyItemLayer* create() { return make<buyItemLayer>(); }
    /// `item` is the hammer's index, 0 to 3.
    void buyItemLayerLayer(int item);

private:
    void buy_item_1();
    void real_buy_item_1();

    void playButtonSound() override { playSound("UIComButton"); }
    void onBackKey() override { Exit(); }
    void topCrystalBtn() override;
    void onBannerGone() override;

    int itemIndex = 0;
    int itemPrice = 0;
    /// The description and the two buttons, which slide as one.
    Node* offer = nullptr;
    bool confirmShown = false;
};

}  // namespace veloria
