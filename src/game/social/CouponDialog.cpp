/*
 * Sends the typed coupon number to the server and shows what came of it. The confirm button and
 * the end of editing both lead to runCoupon, where busy lets one request through at a time. The
 * reply first ends the waiting, then shows its outcomes one after the other. An outcome with
 * crystals adds them to the wallet, sets couponDone and closes the box for good.
 */
#include "game/social/CouponDialog.h"

#include <algorithm>
#include <span>

#include "game/app/GameApp.h"
#include "game/app/Totals.h"
#include "game/net/Endpoints.h"
#include "game/social/SocialPopup.h"

namespace veloria {
namespace {

enum CouponResult { kRedeemed = 1, kUsed = 2, kExpired = 3 };

/// One coupon is typed, so an answer has no more to tell than its four outcomes: redeemed, used, expired or not valid.
constexpr std::size_t kMostOutcomes = 4;

constexpr std::string_view kNotes[] = {
    "◎ 쿠폰 번호를 정확하게 입력해주세요.",
    "◎ 기간 한정 쿠폰은 사용 기간 내에 사용하셔야 합니다.",
    "◎ 쿠폰은 1인 1회, 1대의 기기에서만 사용할 수 있습니다.",
    "◎ 쿠폰 이용 중 문의사항은 '문의하기' 메뉴를 이용해 주세요.",
};

// Each separator becomes a blank and is not removed, so the length stays the same: "AB-12" is sent
// as "AB 12".
std::string withBlanksForSeparators(std::string typed) {
    constexpr std::string_view kSeparators = R"(/-:;()$&@".,?!'[]{}#%^*+=_|~<>)";
    std::ranges::replace_if(
        typed, [&](char letter) { return kSeparators.find(letter) != kSeparators.npos; }, ' ');
    return typed;
}

std::string outcomeText(int result, int crystals) {
    switch (result) {
        case kRedeemed: return fmt::format("+ {}   룰루♬~ 쿠폰 보너스 획득!", crystals);
        case kUsed: return "이미 사용한 쿠폰 입니다.";
        case kExpired: return "유효기간이 만료된 쿠폰 입니다.";
        // Takes in every code other than 1, 2 and 3.
        default: return "쿠폰 번호가 유효하지 않습니다.";
    }
}

bool paysCrystals(const Json& outcome) { return outcome["crystal"].integer() > 0; }

// Flat for 0.8 seconds, then opens to full height in 0.2.
void growLate(Node* node) {
    node->setScaleY(0);
    node->run(sequence(delay(0.8), scaleTo(0.2, 1)));
}

}  // namespace

CouponDialog::CouponDialog()
    : SetupSubDialog("벨로리아 쿠폰 등록"),
      box(TextBox::create({.size = {180, 20},
                           .background = "png/input.png",
                           .fontFile = std::string(kFontFile),
                           .fontSize = 10,
                           .textColor = {64, 64, 64},
                           .placeholder = "여기에 쿠폰번호를 입력하세요.",
                           .placeholderColor = {135, 135, 135},
                           .maxLength = 30,
                           .onEditingEnded = [this] { runCoupon(); }})) {
    growLate(add(box, {.at = contentCenter() + Vec2{-40, 70}, .z = 100}));
    growLate(
        menu->add(captionedButton(heading("확인", 11), [this] { runCoupon(); }), {.at = {width() / 2 + 95, box->y()}}));
    float y = height() / 2;
    for (const std::string_view note : kNotes) {
        reveal(add(heading(note, 12), {.at = {20, y}, .anchor = kLeftMiddle}));
        y -= 20;
    }
    reveal(addRule(this, box->y() - 160));
}

void CouponDialog::fadeContent() {
    SetupSubDialog::fadeContent();
    box->setEnabled(false);
    // Without this, a box that is still waiting to grow would open again while the dialog closes.
    box->stopAllActions();
    box->run(scaleTo(0.2, 1, 0));
}

void CouponDialog::runCoupon() {
    // couponDone is needed besides the test for empty text: after a success the box holds a
    // message, which would otherwise be sent as a number.
    if (closing || busy || couponDone || box->text().empty()) return;
    busy = true;
    box->setEnabled(false);
    showSpinner(30);
    sendRequest(
        this, api::coupon(withBlanksForSeparators(box->text())),
        awaitedReply([this](const Reply& reply) { coupon_HttpRequestCompleted(reply); }, [this] { endWaiting(); }));
}

void CouponDialog::coupon_HttpRequestCompleted(const Json& reply) {
    // Waiting must end and the text be cleared before the outcomes are shown. A paying outcome
    // disables the box and writes its message there; done later, these two steps would undo both.
    endWaiting();
    box->setText("");
    const std::vector<Json> outcomes = reply["output_coupon"].objects();
    // first() must not ask for more than there is, hence the smaller count: of six outcomes four
    // are looked at, of two both, and an empty list shows nothing.
    for (const Json& outcome : std::span(outcomes).first(std::min(outcomes.size(), kMostOutcomes))) {
        // A coupon pays once: an outcome that would pay again would show crystals that no wallet holds.
        if (!couponDone || !paysCrystals(outcome)) showOutcome(outcome);
    }
}

void CouponDialog::endWaiting() {
    removeSpinner();
    box->setEnabled(true);
    busy = false;
}

void CouponDialog::showOutcome(const Json& outcome) {
    const int crystals = outcome["crystal"].integer();
    MessageStrip look = MessageStrip::forBonus();
    look.at.y += 37;
    look.withCrystal = crystals > 0;
    showMessageStrip(popupLayer(), outcomeText(outcome["result"].integer(), crystals), look);
    // Crystals decide here, not the result code. An outcome without them leaves the box open for
    // another number.
    if (crystals <= 0) return;

    // The outcome tells what was won, not a new total, so it is added to the count held here.
    app().crystalCount = addHeld(app().crystalCount, crystals);
    couponDone = true;
    box->setText("쿠폰이 성공적으로 사용되었습니다.");
    box->setEnabled(false);
    addConfetti(this, kCelebrationZ);
    playSound("wow");
}

}  // namespace veloria
