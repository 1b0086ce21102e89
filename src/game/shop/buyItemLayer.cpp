/*
 * Shows one hammer pack during play and sells it in two taps. The first tap slides the description
 * and the price button away for a confirmation, and the second sends the purchase through
 * buyForCrystals. A finished purchase is announced at once, but the popup leaves when the banner
 * has gone. With too few crystals it gives way to the crystal shop.
 */
#include "game/shop/buyItemLayer.h"

#include "game/app/GameApp.h"
#include "game/net/Endpoints.h"
#include "game/stage/Effects.h"

namespace veloria {
namespace {

struct ItemPack {
    std::string_view name;
    int price;
    std::string_view picture;
    std::string_view description;
};

constexpr ItemPack ItemPackTable[] = {
    {"번개 망치", 19, "item_1_image.png", "게임을 어렵게 만드는 블록을\n없앨 수 있어요. 망치질은 상큼해요"},
    {"십자 별 망치", 39, "item_2_image.png", "선택한 블록을 기준으로 십자방향의\n모든 블록을 전부 없앨 수 있어요"},
    {"거대 망치", 28, "item_3_image.png", "선택한 블록을 기준으로 3x3방향의\n모든 블록을 전부 없앨 수 있어요"},
    {"셔플 망치", 19, "item_4_image.png", "마음에 들지 않는 블록들이 많다면\n블록의 위치를 바꿀 수 있어요"},
};

// Depth is counted downwards from three quarters of the screen's height, so a negative depth lies
// above that: on a screen 480 high, -20 gives 380 and 318 gives 42.
Vec2 belowTop(float depth) { return {screenWidth() / 2, screenHeight() * 0.75 - depth}; }

void addShowcase(Node* panel, const ItemPack& pack) {
    panel->add(sprite("gui_frame.png"), {.at = belowTop(-20)});
    panel->add(sprite("gui_frame.png"), {.at = belowTop(318)})->setFlippedY(true);
    panel->add(divider(), {.at = belowTop(165), .scaleX = 0.3});
    panel->add(label(fmt::format("{} 팩", pack.name), 24), {.at = belowTop(30)});
    panel->add(rays(0.23), {.at = screenCenter() + Vec2{2, 52}});
    panel->add(sprite(pack.picture), {.at = screenCenter() + Vec2{0, 50}, .scale = 1.2});
    panel->add(label(fmt::format("{} x 3", pack.name), 14), {.at = screenCenter()});
}

}  // namespace

void buyItemLayer::buyItemLayerLayer(int item) {
    // An index outside the table shows the first hammer, which keeps the lookup within bounds.
    const ItemPack& pack = ItemPackTable[item >= 0 && item < std::ssize(ItemPackTable) ? item : 0];
    itemIndex = item;
    itemPrice = pack.price;

    buildFrame({.entry = PopupEntryMode::DropInPlay, .panelOpacity = 240});
    // Clears whatever buildFrame has set running on the panel, so that quickDrop alone moves it.
    panel->stopAllActions();
    panel->run(quickDrop());
    addShowcase(panel, pack);
    addCloseButtons(false);

    // A node of its own, so that the frame, title and picture stay in place while the offer
    // slides.
    offer = panel->add(Node::create(), {.z = 1});
    offer->add(label(pack.description, 14), {.at = screenCenter() - Vec2{0, 60}});
    Menu* menu = offer->add(Menu::create());
    const Vec2 place = belowTop(260);
    menu->add(priceButton(pack.price, [this] { buy_item_1(); }), {.at = place});
    MenuItem* confirm = menu->add(confirmButton([this] { real_buy_item_1(); }), {.at = place + Vec2{screenWidth(), 0}});
    confirm->add(label(fmt::format("{} 팩을 구매합니다.", pack.name), 14),
                 {.at = confirm->contentCenter() + Vec2{0, 55}});
}

void buyItemLayer::buy_item_1() {
    // The slide happens once and is not taken back. While the popup is closing, the test stops
    // early and confirmShown stays as it was.
    if (!closing && !std::exchange(confirmShown, true)) slideToX(offer, -screenWidth());
}

void buyItemLayer::real_buy_item_1() {
    if (closing) return;
    // Having exactly the price is enough: 28 crystals buy a pack for 28, and 27 lead to the
    // crystal shop.
    if (app().crystalCount < itemPrice) return topCrystalBtn();
    buyForCrystals(api::buyItem(itemIndex), "itemData", [] { post(notification::kBuyItemCall); });
}

void buyItemLayer::topCrystalBtn() {
    // Once leaving has been refused, nothing is posted.
    if (!beginLeaving(kExitSwitched)) return;
    slideUpAndExit();
    post(notification::kReOpenCrystalLayerCall, kReopenDropping);
    post(notification::kPlayLayerreOpenCrystalLayerCall, kReopenDropping);
}

void buyItemLayer::onBannerGone() {
    // Replaces the base behaviour, which would unlock the shop: closing stays set from the banner,
    // so the purchase buttons remain dead while the popup slides out.
    exitCode = kExitClosed;
    slideUpAndExit();
}

}  // namespace veloria
