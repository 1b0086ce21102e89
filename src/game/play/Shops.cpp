// The two shops that open over the board. The item shop leads to the crystal shop and back.

#include "game/play/FailPopup.h"
#include "game/play/PlayLayer.h"
#include "game/shop/ChargeCrystalLayer.h"
#include "game/shop/buyItemLayer.h"

namespace veloria {

void PlayLayer::openItemShop() { add(buyItemLayer::create(), popup::kItemShop)->buyItemLayerLayer(selectedItem); }

void PlayLayer::doBuyItemLayerCall(int exitCode) {
    removeChild(popup::kItemShop.tag);
    if (exitCode != kExitClosed) return;  // the crystal shop is on its way
    itemBar.setAllMenuButtonSet(true);
    changeItemMenuReset();
    itemModeFlg = false;
}

void PlayLayer::openCrystalShop(PopupEntryMode mode) {
    itemBuyFlg = true;
    add(ChargeCrystalLayer::create(), popup::kCrystalShopInPlay)->ChargeCrystalLayerLayer(mode);
}

void PlayLayer::doPlayLayerChargeCrystalLayerCall(int exitCode) {
    removeChild(popup::kCrystalShopInPlay.tag);
    itemBuyFlg = false;
    if (exitCode == kExitToItemShop) return openItemShop();
    if (failPopup) failPopup->enableButtons();
}

bool PlayLayer::isShopOpen() const { return itemBuyFlg || child(popup::kItemShop.tag); }

}  // namespace veloria
