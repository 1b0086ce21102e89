/*
 * Lays out the shelves and buttons of the shops and carries out a purchase for crystals. Places
 * are derived from the screen's size, with y growing upwards. buyForCrystals locks the shop
 * through closing, sends the request and, on success, updates the wallet before it shows the
 * banner and calls the shop back. The banner holds the lock again until onBannerGone, where each
 * shop can decide what follows.
 */
#include "game/shop/ShopPopup.h"

#include "game/net/UserData.h"
#include "game/stage/Effects.h"

namespace veloria {
namespace {

constexpr float kShelfHeight = 60;

/// Either way the server finds that the crystals do not suffice.
constexpr bool isRefusal(int resultCode) { return resultCode == 100 || resultCode == 200; }

}  // namespace

// On a screen 480 high the lines lie at 360, 300, 240 and so on; shelf 5 gives 60, the line below
// the last shelf.
float ShopPopup::shelfTop(int shelf) { return screenHeight() * 0.75f - kShelfHeight * static_cast<float>(shelf); }

void ShopPopup::addShelves(std::string_view title, std::string_view note) {
    const float x = screenWidth() / 2;
    const float headroom = (shelfTop(0) - screenHeight() / 1.8f) / 2;
    panel->add(label(title, 24, kHeadingStyle), {.at = {x, shelfTop(0) + headroom}, .z = 1, .anchor = {0.5, 1}});
    // Five shelves need six lines, hence the <=.
    for (int line = 0; line <= kShelves; ++line) panel->add(divider(), {.at = {x, shelfTop(line)}, .z = 1});

    // Twice the height of the close button, so the button sits halfway between this line and the
    // bottom edge.
    const float footLine = bottomCloseButtonPlace().y * 2;
    panel->add(divider(), {.at = {x, footLine}, .z = 1});
    panel->add(label(note, 12), {.at = {x, footLine + 5}, .z = 1, .anchor = {0.5, 0}});
}

Vec2 ShopPopup::addPack(Node* parent, int shelf, const Pack& pack) {
    const Vec2 middle{screenWidth() / 2, shelfTop(shelf) - kShelfHeight / 2};
    parent->add(sprite(pack.picture), {.at = middle - Vec2{115, 0}, .z = 1});
    const Label* amount = parent->add(label(pack.amount, 24), {.at = middle - Vec2{55, 3}, .z = 1});
    // Placed from the measured right edge of the amount, so a wide number such as 150 pushes the
    // bonus along.
    parent->add(
        label(pack.bonus, 10, {.letterSpacing = -1}),
        {.at = {amount->boundingBox().maxX() + 5, amount->y() - 3}, .z = 1, .anchor = {0, 0.5}, .opacity = 180});
    return middle + Vec2{100, 0};
}

MenuItem* ShopPopup::priceButton(int crystals, std::function<void()> onPress) {
    MenuItem* item = button(kButtonPicture, std::move(onPress), kPressedOpacity);
    decorate(item, {10, -2}, [=] { return label(std::to_string(crystals), 14); });
    decorate(item, {-10, -2}, [] {
        Sprite* icon = sprite("gui_crystal.png");
        icon->setScale(0.6);
        return icon;
    });
    return item;
}

MenuItem* ShopPopup::confirmButton(std::function<void()> onPress) {
    MenuItem* item = button(kButtonPicture, std::move(onPress), kPressedOpacity);
    decorate(item, {}, [] { return label("확인", 14); });
    return item;
}

void ShopPopup::slideToX(Node* node, float x) {
    // An earlier slide may still be running and would pull against the new one. The target is
    // absolute, so a row caught halfway still ends at x.
    node->stopAllActions();
    node->run(easeInOut(moveTo(0.3, {x, node->y()}), 2));
}

// The reply handler keeps `totals` as a view, so its characters must outlive the request; the
// heart and item shops pass string literals.
void ShopPopup::buyForCrystals(ServerRequest request, std::string_view totals, std::function<void()> onBought) {
    closing = true;
    Sprite* loading = addSpinner();
    const auto unlock = [this, loading] {
        loading->removeFromParent();
        closing = false;
    };
    const auto onReply = [=, this](const Reply& reply) {
        // Unlocks before the result is judged; a success locks again in showBanner, and a code
        // that is neither a refusal nor done just leaves the shop open.
        unlock();
        if (isRefusal(reply.resultCode)) return topCrystalBtn();
        if (reply.resultCode != kResultDone) return;
        readWalletTotals(reply[totals]);
        showBanner();
        onBought();
    };
    const auto onFailure = [loading](const Reply&) {
        loading->removeFromParent();
        reportNetworkError();
    };
    sendRequest(this, std::move(request),
                {.onReply = onReply, .onUnreadable = unlock, .onGiveUp = reportNetworkError, .onRefused = onFailure});
}

void ShopPopup::showBanner() {
    closing = true;
    Sprite* banner = add(sprite("star_title1_2.png"), {.at = screenCenter(), .z = 1000, .opacity = 200});
    banner->add(label("★ 구매 완료 ★", 16), {.at = banner->contentCenter()});
    // Opening, holding and closing take 1.4 seconds in all, and the shop stays locked that long.
    unfold(banner, {.open = 0.2, .hold = 1, .close = 0.2}, [this] { onBannerGone(); });
    playSound("UIComButton_buy");
}

void ShopPopup::sparkle(Label* number, std::string_view plist) {
    // Added to the number's parent because position() is measured in the parent's coordinates.
    number->parent()->add(particles(plist), {.at = number->position(), .z = 36});
}

void ShopPopup::reportNetworkError() {
    postNetworkError();
    post(notification::kConnectInternetErrorPlayLayerCall);
}

}  // namespace veloria
