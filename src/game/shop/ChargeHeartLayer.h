#pragma once

#include <array>
#include <optional>

#include "game/shop/ShopPopup.h"

namespace veloria {

/// The heart shop: five packs for crystals. A pack's row slides aside for its confirmation.
class ChargeHeartLayer : public ShopPopup {
public:
    ChargeHeartLayer() : ShopPopup(notification::kChargeHeartLayerCall) {}
    static ChargeHeartLayer* create() { return make<ChargeHeartLayer>(); }
    void ChargeHeartLayerLayer(PopupEntryMode mode);

private:
    struct Row {
        Node* content = nullptr;
        MenuItem* confirm = nullptr;
    };

    void addRow(int pack);
    void addAskFriendsButton(Menu* menu);

    void buy_item(int pack);
    void real_buy_item(int pack);
    void skipMenu();

    void onLeaving() override;
    void topHeartBtn() override { postButtonSound(); }
    void topCrystalBtn() override;

    std::array<Row, kShelves> rows;
    std::optional<int> confirmingPack;
};

}  // namespace veloria
