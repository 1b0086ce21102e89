#pragma once

#include "engine/ui/TextBox.h"
#include "game/app/Json.h"
#include "game/social/SetupSubDialog.h"

namespace veloria {

/// Takes a coupon number and has the server redeem it. After one has paid, it takes no other.
class CouponDialog : public SetupSubDialog {
public:
    CouponDialog();

private:
    void onEnter() override { box->beginEditing(); }
    void fadeContent() override;

    void runCoupon();
    void coupon_HttpRequestCompleted(const Json& reply);
    void endWaiting();
    void showOutcome(const Json& outcome);

    TextBox* box;
    bool couponDone = false;
};

}  // namespace veloria
