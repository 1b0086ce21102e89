#pragma once

#include "game/shop/ShopPopup.h"

namespace veloria {

/// The crystal shop: five products of the store, for real money. From the tap until the server has settled the
/// purchase it is busy and cannot be left. Whenever it opens, it first sends what is still pending.
class ChargeCrystalLayer : public ShopPopup, public BillingListener {
public:
    ChargeCrystalLayer() : ShopPopup(notification::kChargeCrystalLayerCall) {}
    static ChargeCrystalLayer* create() { return make<ChargeCrystalLayer>(); }
    void ChargeCrystalLayerLayer(PopupEntryMode mode);

    void callback_android_AndroidNative_BillingSystemDisabled() override;
    void callback_android_AndroidNativeBillingSuccessNotification() override;

private:
    enum class State {
        Idle,
        Buying,     ///< the store has yet to answer, or its purchase to be sent
        Uploading,  ///< the server has yet to answer
        Unsettled,  ///< the record is still pending: the shop can be left, but sells nothing
    };

    void addProducts();
    void setState(State next);
    void buy_item(int product);
    void StoreTick();
    void callBuySaveData();
    void upload(const Json& record);
    void settle(const Json& record, const Reply& reply);

    void onLeaving() override;
    void topCrystalBtn() override;
    void ExitCallBack() override;

    State state = State::Idle;
    /// Ticks until a purchase that has just been recorded is sent; 0 with none.
    int uploadCountdown = 0;
    bool returnsToItemShop = false;
    Menu* products = nullptr;
    Menu* closeButtons = nullptr;
    Sprite* loading = nullptr;
};

}  // namespace veloria
