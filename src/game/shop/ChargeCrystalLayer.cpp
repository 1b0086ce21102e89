/*
 * Sells crystal packs and sees each purchase through until the server has answered for it. A tap
 * starts the platform's purchase, its success notice starts a short countdown, and the timer then
 * uploads the waiting record. Each settled record leads to the next, until none is left and the
 * shop is idle again. The state decides which controls work, so changes to it should go through
 * setState.
 */
#include "game/shop/ChargeCrystalLayer.h"

#include "game/app/GameApp.h"
#include "game/app/MultiFunc.h"
#include "game/net/Endpoints.h"
#include "game/net/UserData.h"

namespace veloria {
namespace {

/// Texts only: the store charges its own price, and the server credits its own amount.
struct CrystalProduct {
    std::string_view crystals;
    std::string_view bonus;
    std::string_view price;
};

constexpr CrystalProduct CrystalProductTable[] = {
    {"18", "no Bonus", "2,200원"},         {"45", "40 + 5 Bonus", "5,500원"},      {"100", "90 + 10 Bonus", "11,000원"},
    {"325", "270 + 55 Bonus", "33,000원"}, {"700", "540 + 160 Bonus", "66,000원"},
};
// A shelf's index selects both its texts here and the product id that is bought, so the two tables
// must keep the same order as well as the same length.
static_assert(std::size(CrystalProductTable) == kCrystalProductIds.size());

constexpr int kResultRecordDropped = 20;

void setUsable(Menu* menu, bool usable) {
    menu->setEnabled(usable);
    menu->setOpacity(usable ? kOpaque : 100);
}

bool isUnknownCode(const Reply& reply) {
    return !reply.hasCommonCode() && reply.resultCode != kResultRecordDropped && reply.resultCode != kResultMissing;
}

// The keys are those of the stored purchase record and differ from the request's names: pData
// holds the purchase data and dData the signature.
api::BuyData toBuyData(const Json& record) {
    return {.type = record["Type"].number(),
            .transactionId = record["transactionID"].text(),
            .transactionReceipt = record["transactionReceipt"].text(),
            .friendAccountSeq = record["friend_AccountSeq"].number(),
            .purchaseData = record["pData"].text(),
            .signature = record["dData"].text()};
}

}  // namespace

void ChargeCrystalLayer::ChargeCrystalLayerLayer(PopupEntryMode mode) {
    // Remembered because the way out depends on it: a shop entered from the item shop leads back
    // there.
    returnsToItemShop = mode == PopupEntryMode::DropFromItemShop;
    const bool inPlay = returnsToItemShop || mode == PopupEntryMode::DropInPlay;
    schedule(&ChargeCrystalLayer::StoreTick, 1);
    buildFrame({.entry = mode, .panelOpacity = inPlay ? 248 : 200});
    addShelves("크리스탈 충전", "※ 크리스탈 절찬리에 할인 판매 중!");
    addProducts();
    closeButtons = addCloseButtons();
    loading = addSpinner();
    // Comes last, since it ends in setState, which needs the menus and the spinner built above. It
    // picks up purchases that an earlier visit left waiting.
    callBuySaveData();
}

void ChargeCrystalLayer::addProducts() {
    products = panel->add(Menu::create(), {.z = 1});
    for (int index = 0; index < kShelves; ++index) {
        const CrystalProduct& product = CrystalProductTable[index];
        const Vec2 place =
            addPack(panel, index, {product.crystals, product.bonus, fmt::format("crystal_item_{}.png", index + 1)});
        MenuItem* buy = products->add(button(
                                          kButtonPicture, [=, this] { buy_item(index); }, kPressedOpacity),
                                      {.at = place});
        buy->add(label(product.price, 14), {.at = buy->contentCenter() + Vec2{3, -2}});
    }
}

void ChargeCrystalLayer::setState(State next) {
    state = next;
    // While this is set, the shop can be neither left nor used for another purchase. Unsettled
    // lets the player leave but keeps the products locked, as a record is still waiting; opening
    // the shop again retries it.
    closing = state == State::Buying || state == State::Uploading;
    loading->setVisible(closing);
    setUsable(closeButtons, !closing);
    setUsable(topBar, !closing);
    setUsable(products, state == State::Idle);
}

void ChargeCrystalLayer::buy_item(int product) {
    if (closing) return;
    setState(State::Buying);
    postButtonSound();
    MultiFunc::KakaoPurchase(std::string(kCrystalProductIds[product]));
}

void ChargeCrystalLayer::callback_android_AndroidNative_BillingSystemDisabled() {
    // A running countdown means that a purchase has already succeeded, so this notice must not
    // unlock the shop before its upload.
    if (state == State::Buying && uploadCountdown == 0) setState(State::Idle);
}

void ChargeCrystalLayer::callback_android_AndroidNativeBillingSuccessNotification() {
    // A running upload goes on to this purchase by itself, and a shop on its way out leaves it to the next.
    if (state == State::Uploading || exitCode != 0) return;
    setState(State::Buying);
    // Two ticks of the one-second timer, so the upload starts between one and two seconds from
    // now.
    uploadCountdown = 2;
}

void ChargeCrystalLayer::StoreTick() {
    // Zero means no countdown is running; the first test keeps the count from going below it, so
    // one purchase starts one upload.
    if (uploadCountdown > 0 && --uploadCountdown == 0) callBuySaveData();
}

void ChargeCrystalLayer::callBuySaveData() {
    const auto record = app().pendingPurchase.next();
    record ? upload(*record) : setState(State::Idle);
}

void ChargeCrystalLayer::upload(const Json& record) {
    setState(State::Uploading);
    // The reply arrives after this function has returned, so the handler keeps its own copy of the
    // record.
    sendRequest(this, api::saveBuyData(toBuyData(record)),
                {.onReply = [=, this](const Reply& reply) { settle(record, reply); },
                 .onUnreadable = [this] { setState(State::Unsettled); },
                 .onGiveUp = reportNetworkError,
                 .resendIf = isUnknownCode});
}

void ChargeCrystalLayer::settle(const Json& record, const Reply& reply) {
    // With any other code the record is not settled, and the chain of uploads stops here.
    if (reply.resultCode != kResultOk && reply.resultCode != kResultRecordDropped) return setState(State::Unsettled);
    if (reply.resultCode == kResultOk) {
        readWalletTotals(reply["buyData"]);
        sparkle(topBar->crystalsLabel(), "change_block_4.plist");
        playSound("UIComButton_buy");
    }
    // A dropped record is settled too, without credit or sound. This has to precede the call to
    // next(), which could otherwise offer the same record again.
    app().pendingPurchase.settle(record);

    const auto next = app().pendingPurchase.next();
    next ? upload(*next) : setState(State::Idle);
}

void ChargeCrystalLayer::onLeaving() {
    // The play layer reopens the item shop on this code; otherwise the exit code stays as it was.
    if (returnsToItemShop) exitCode = kExitToItemShop;
}

void ChargeCrystalLayer::topCrystalBtn() {
    if (!closing) postButtonSound();
}

void ChargeCrystalLayer::ExitCallBack() {
    ShopPopup::ExitCallBack();
    // Posted last, because the play layer answers by removing this shop from its children.
    post(notification::kPlayLayerChargeCrystalLayerCall, exitCode);
}

}  // namespace veloria
