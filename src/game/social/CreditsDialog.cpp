/*
 * Plays the credits as a timed sequence: the constructor creates every line at once, and delays
 * bring them in one by one. What follows the last line depends on the gift's slot in itemCounts,
 * either an offer with a button or just a closing rule. Taking the gift asks the server, reads the
 * new totals from its reply and then celebrates. busy blocks a second request until the reward
 * card is done.
 */
#include "game/social/CreditsDialog.h"

#include "game/app/Figures.h"
#include "game/app/GameApp.h"
#include "game/net/Endpoints.h"
#include "game/net/UserData.h"
#include "game/social/SocialPopup.h"
#include "game/stage/Popup.h"

namespace veloria {
namespace {

struct Credit {
    std::string_view role;
    std::string_view names;
};

constexpr Credit kCredits[] = {
    {"Producer", "별지기"},       {"Game Design", "퍼즐 설계자들"},    {"Level Design", "시련의 건축가들"},
    {"Story", "밤하늘 이야기꾼"}, {"Client", "블록 대장장이들"},       {"Server", "하트 배달부들"},
    {"Art", "별빛 화가들"},       {"Animation", "꼭두각시 조종사들"},  {"Sound", "달빛 악사들"},
    {"Quality", "벌레 사냥꾼들"}, {"Special Thanks", "가족과 친구들"},
};
constexpr int kPlayerLine = 14;
constexpr float kSecondsPerLine = 2;
// The player's line starts at 14 x 2 = 28 seconds and its name has slid in by 30.5, so the gift
// follows it.
constexpr float kGiftWait = 32;

enum GiftFlag { kGiftOffered = 0, kGiftTaken = 1 };

/// For what waits a screen's width to the right of its place.
void slideIn(Node* node, float wait) { node->run(sequence(delay(wait), easeOut(moveBy(0.5, {-320, 0}), 6))); }

Label* addTextBlock(Node* dialog, std::string_view text, Vec2 topLeft) {
    TextStyle style = kHeadingStyle;
    style.align = Align::Left;
    return dialog->add(label(text, 11, style), {.at = topLeft, .z = 2, .anchor = {0, 1}});
}

}  // namespace

CreditsDialog::CreditsDialog() : SetupSubDialog("만든 사람들") {
    for (int line = 0; const Credit& credit : kCredits) addLine(line++, credit.role, credit.names);
    addLine(kPlayerLine, "And", app().guestMode ? "You" : app().nickname);

    // Any other value shows neither the gift nor a closing rule.
    const int gift = app().itemCounts[kGiftTakenSlot];
    if (gift == kGiftOffered) offerGift();
    if (gift == kGiftTaken) addClosingRule(135, 30);
}

void CreditsDialog::addLine(int line, std::string_view role, std::string_view names) {
    const float y = height() / 2 + static_cast<float>(123 - 17 * line);
    const float start = kSecondsPerLine * static_cast<float>(line);
    add(heading(role, 11), {.at = {30, y}, .z = 2, .anchor = kLeftMiddle, .opacity = 0})
        ->run(fadeInAfter(start + 1.5f, 0.5));
    // Starts at x 480 and ends at 160. The role is placed by its middle and the names by their
    // top, hence the extra 5.
    slideIn(addTextBlock(this, names, {480, y + 5}), start + 2);
}

void CreditsDialog::addClosingRule(float depth, float wait) {
    addRule(this, height() / 2 - depth, 0)->run(fadeInAfter(wait, 0.5));
}

void CreditsDialog::offerGift() {
    giftMenu = add(Menu::create(), {.z = 1});
    MenuItem* take = captionedButton(
        label("선물 받기", 11), [this] { getBonus(); }, kOpaque);
    slideIn(giftMenu->add(take, {.at = {575, height() / 2 - 165}}), kGiftWait);
    slideIn(addTextBlock(this, "감사의 의미로 선물을 준비했어요!\n'선물 받기'를 눌러서 선물을 받으세요!",
                         {350, height() / 2 - 152}),
            kGiftWait);
    addClosingRule(194, kGiftWait);
}

void CreditsDialog::getBonus() {
    if (closing || std::exchange(busy, true)) return;
    showSpinner(0);
    const auto completed = [this](const Reply& reply) { getBonus_HttpRequestCompleted(reply); };
    ReplyHandlers handlers = awaitedReply(completed, [this] { getBonus_HttpRequestCompleted({}); });
    // Refusals and the empty reply of the second handler take the same path as an answer, so the
    // spinner is removed in one place.
    handlers.onRefused = completed;
    sendRequest(this, api::getBonus(), std::move(handlers));
}

void CreditsDialog::getBonus_HttpRequestCompleted(const Reply& reply) {
    removeSpinner();
    if (reply.resultCode == kResultFailure) {
        postNetworkError();
    } else if (reply.resultCode == kResultDone) {
        readWalletTotals(reply["getBonus"]);
        // busy is still set here and is cleared by the reward card's callback.
        celebrate();
    } else {
        busy = false;  // the gift is still on offer
    }
}

void CreditsDialog::celebrate() {
    addConfetti(this, kCelebrationZ);
    const RewardCard card{.picture = "crystal_item_4.png",
                          .pictureScale = 0.65f,
                          .amount = 15,
                          .caption = "만든사람들로부터 감사의 선물을 받았습니다!",
                          .amountOffset = {11, -1}};
    showRewardCard(popupLayer(), card, [this] { busy = false; });

    // Fading does not stop the button from being pressed, and the card's callback clears busy;
    // disabling the menu is what prevents a second request.
    giftMenu->setEnabled(false);
    giftMenu->run(fadeOut(0.5));
    // Appears about where the button was, at x 255, and waits 0.8 seconds so that the menu has
    // faded by then.
    add(figure(kHeroineFigure, 0.55, "dance"), {.at = {255, height() / 2 - 175}, .z = kCelebrationZ, .opacity = 0})
        ->run(fadeInAfter(0.8, 0.5));
}

}  // namespace veloria
