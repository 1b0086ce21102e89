/*
 * Sells hearts for crystals in two taps. The price button slides its row aside, and the
 * confirmation this brings into view sends the purchase through buyForCrystals. confirmingPack
 * holds the one row that stands open; the second tap and the leaving of the shop both go by it.
 * Too few crystals, whether noticed here or by the server, lead to the crystal shop.
 */
#include "game/shop/ChargeHeartLayer.h"

#include "game/app/GameApp.h"
#include "game/net/Endpoints.h"

namespace veloria {
namespace {

/// Only the price is acted on; the server decides what a pack brings.
struct HeartPack {
    std::string_view hearts;
    int price;
    std::string_view bonus;
    bool confirmsAloud = false;
};

// The index of a pack is what the purchase request carries, and it also picks the shelf and the
// picture, so the order of the entries matters.
constexpr HeartPack HeartPackTable[] = {
    {"5", 5, "no Bonus"},        {"11", 10, "10 + 1 Bonus"},     {"24", 20, "20 + 4 Bonus", true},
    {"65", 50, "50 + 15 Bonus"}, {"150", 100, "100 + 50 Bonus"},
};

}  // namespace

void ChargeHeartLayer::ChargeHeartLayerLayer(PopupEntryMode mode) {
    // The hearts are the top bar's leftmost box, so their shop slides in from that side.
    const bool sideways = mode == PopupEntryMode::FromRight;
    buildFrame({.entry = sideways ? PopupEntryMode::FromLeft : mode});
    addShelves("하트 충전", "※ 하트 성황리에 할인 판매 중!");
    for (int pack = 0; pack < kShelves; ++pack) addRow(pack);
    addAskFriendsButton(addCloseButtons());
}

void ChargeHeartLayer::addRow(int pack) {
    const HeartPack& offer = HeartPackTable[pack];
    Node* content = panel->add(Node::create(), {.z = 1});
    const Vec2 place = addPack(content, pack, {offer.hearts, offer.bonus, fmt::format("heart_item_{}.png", pack + 1)});

    Menu* menu = content->add(Menu::create(), {.z = 1});
    menu->add(priceButton(offer.price, [=, this] { buy_item(pack); }), {.at = place});
    // It waits a screen to the right, where it would be seen while the panel slides sideways.
    MenuItem* confirm = menu->add(confirmButton([=, this] { real_buy_item(pack); }),
                                  {.at = place + Vec2{screenWidth(), 0}, .visible = false});
    const float middle = confirm->height() / 2;
    confirm->add(label(fmt::format("+{} 하트를 구매할까요?", offer.hearts), 14), {.at = {-90, middle + 6}});
    confirm->add(label(fmt::format("({} 크리스탈 사용)", offer.price), 10), {.at = {-90, middle - 10}});
    rows[pack] = {content, confirm};
}

void ChargeHeartLayer::addAskFriendsButton(Menu* menu) {
    MenuItem* ask = menu->add(button(kButtonPicture, [this] { topGiveMeHeartBtn(); }),
                              {.at = {screenWidth() - 60, shelfTop(kShelves) - 28}});
    ask->add(label("친한 친구에게\n하트 요청하기", 10), {.at = ask->contentCenter(), .z = 2});
}

void ChargeHeartLayer::buy_item(int pack) {
    if (closing) return;
    postButtonSound();
    // Must come before confirmingPack is set: it closes the row that confirmingPack names, which
    // would then be the one being opened.
    skipMenu();
    confirmingPack = pack;
    rows[pack].confirm->setVisible(true);
    // The confirmation is a child of the content, one screen width to the right of the price
    // button. On a screen 320 wide it moves from x 580 to 260, where the price button was.
    slideToX(rows[pack].content, -screenWidth());
}

void ChargeHeartLayer::skipMenu() {
    if (const auto open = std::exchange(confirmingPack, std::nullopt)) slideToX(rows[*open].content, 0);
}

void ChargeHeartLayer::real_buy_item(int pack) {
    // skipMenu empties confirmingPack once a purchase is under way, so a confirmation that is
    // still sliding back ignores further taps.
    if (closing || confirmingPack != pack) return;
    if (HeartPackTable[pack].confirmsAloud) postButtonSound();
    if (app().crystalCount < HeartPackTable[pack].price) return topCrystalBtn();
    skipMenu();
    buyForCrystals(api::buyHeart(pack), "buy", [this] { sparkle(topBar->heartsLabel(), "change_block_3.plist"); });
}

void ChargeHeartLayer::onLeaving() {
    // A confirmation stays visible after its row has slid back. Those waiting off screen are
    // hidden here, and the open one, if there is one, stays in view.
    for (int pack = 0; pack < kShelves; ++pack) rows[pack].confirm->setVisible(confirmingPack == pack);
}

void ChargeHeartLayer::topCrystalBtn() {
    if (switchTo(notification::kReOpenCrystalLayerCall, kReopenFromRight, Side::Left)) {
        post(notification::kPlayLayerreOpenCrystalLayerCall, kReopenFromRight);
    }
}

}  // namespace veloria
