/*
 * Builds the settings page from the top down and runs what its buttons do. SetupLayerLayer()
 * builds the frame first, since the later steps add to the panel and to the shared menu `buttons`.
 * The handlers ask acceptsInput() before they act; opening a dialog or sending a request clears
 * inputReady, and the dialog's onClosed or the reply handler sets it again. A resume notification
 * leads, after a short wait, to a request about the message block, whose answer is saved.
 */
#include "game/social/SetupLayer.h"

#include "game/app/Figures.h"
#include "game/app/GameApp.h"
#include "game/app/MultiFunc.h"
#include "game/app/SoundSwitches.h"
#include "game/app/Stores.h"
#include "game/net/Endpoints.h"
#include "game/social/AccountDialogs.h"
#include "game/social/CouponDialog.h"
#include "game/social/CreditsDialog.h"

namespace veloria {
namespace {

constexpr float kCaptionX = 30;
constexpr float kValueX = 162;
constexpr int kFaintRule = 100;
constexpr int kDialogZ = 10000;
constexpr std::string_view kGuestNumberPrefix = "1233452432";

void switchPush(bool on) {
    saveSetting(Setting::Push, on);
    app().pushTokenSent = false;  // the world map registers the device again, with the new wish
}

struct Switch {
    std::string_view caption;
    // A pointer to the member, so a row reads the current state from app() instead of holding a
    // copy that could go stale.
    bool GameState::*isOn;
    void (*set)(bool on);
};

constexpr Switch kSwitches[] = {{"배경음", &GameState::musicOn, switchMusic},
                                {"효과음", &GameState::effectsOn, switchEffects},
                                {"푸시 알림", &GameState::pushOn, switchPush}};

/// A button as large as its picture, which is drawn smaller, in its lower-left corner.
MenuItem* shrunkButton(std::string_view picture, float scale, std::function<void()> onPress) {
    MenuItem* item = button(picture, std::move(onPress), kPressedButtonOpacity);
    // Only the two images shrink, not the item: at a scale of 0.7 the picture covers 70% of the
    // item's width and height, while contentCenter() still gives the middle of the full size.
    for (Node* image : {item->normalImage(), item->pressedImage()}) {
        image->place({.at = {0, 0}, .anchor = {0, 0}, .scale = scale});
    }
    return item;
}

/// A guest's user id is the secret that logs in, so it is never shown.
const std::string& memberNumber() { return app().guestMode ? app().accountSeq : app().userId; }

}  // namespace

template <class Dialog>
std::function<void()> SetupLayer::opener() {
    return [this] {
        if (!acceptsInput()) return;
        postButtonSound();
        inputReady = false;
        dialog = panel->add(make<Dialog>(), {.z = kDialogZ});
        // Runs after the dialog has faded out and just before it removes itself. The pointer must
        // be cleared here, or the back key would reach a dialog that no longer exists.
        dialog->onClosed = [this] {
            dialog = nullptr;
            inputReady = true;
        };
    };
}

void SetupLayer::SetupLayerLayer() {
    observe(notification::kResumeSetupLayerCall, [this] { doresumeSetupLayerCall(); });
    buildPage("환경 설정");
    buttons = panel->add(Menu::create(), {.z = 101});
    addSwitches();
    addCreditsButton();
    // The sections hang from the upper rule: the account's rule lies 151 below it and the support
    // row's another 171 down, 322 in all. The lowest account line, 144 below its own rule, fits in
    // between.
    const float accountTop = upperRuleY() - 151;
    addAccountSection(accountTop);
    addSupportRow(accountTop - 171);
}

void SetupLayer::addText(std::string_view text, float size, Vec2 leftEnd) {
    panel->add(heading(text, size), {.at = leftEnd, .z = 2, .anchor = kLeftMiddle});
}

void SetupLayer::addSwitches() {
    float y = upperRuleY() - 28;
    for (const Switch& row : kSwitches) {
        addText(row.caption, 14, {kValueX, y});
        Sprite* mark = sprite("check_v.png");
        // `row` can be captured by reference because kSwitches lives as long as the program.
        const auto toggle = [this, &row, mark] {
            if (!acceptsInput()) return;
            const bool on = !(app().*row.isOn);
            mark->setVisible(on);
            row.set(on);
            // Posted after the switch is set, and left out in just one case: when the press has
            // turned the effects off.
            if (on || row.isOn != &GameState::effectsOn) postButtonSound();
        };
        MenuItem* item =
            buttons->add(shrunkButton("up_gux_line.png", 0.7, toggle), {.at = {screenWidth() / 2 + 125, y + 7}});
        // The box is drawn in the item's lower-left part, so its middle lies left of and below
        // contentCenter(); the offset moves the mark that way.
        item->add(mark, {.at = item->contentCenter() - Vec2{4, 5}, .z = 1, .visible = app().*row.isOn});
        y -= 31;
    }
}

/// A small monster walks on it, under a snow cloud.
void SetupLayer::addCreditsButton() {
    const Vec2 place{screenWidth() / 2 - 77, upperRuleY() - 118};
    buttons->add(captionedButton(heading("만든 사람들", 11), opener<CreditsDialog>()), {.at = place});
    panel->add(figure(kMiniMonsterFigures[0], 0.5, "walk"), {.at = place + Vec2{-30, 11}, .z = 2});
    panel->add(attachedParticles("setup_cloud.plist"), {.at = place + Vec2{0, 87}, .z = 9});
    panel->add(attachedParticles("setup_cloud2.plist"), {.at = place + Vec2{0, 97}, .z = 9});
    panel->add(attachedParticles("setup_snow_ptc.plist"), {.at = place + Vec2{0, 94}, .z = 8});
}

void SetupLayer::addAccountSection(float top) {
    const bool guest = app().guestMode;
    addRule(panel, top, kFaintRule);
    addText("VELORIA    For Kakao's Info", 15, {kCaptionX, top - 25});
    addText(guest ? "회원 번호" : "카카오 회원 번호", 12, {kCaptionX, top - 55});
    // A guest with the account number 57 sees the prefix followed by 57; a Kakao player sees the
    // user id alone.
    addText(fmt::format("{}{}", guest ? kGuestNumberPrefix : "", memberNumber()), 12, {kValueX, top - 55});
    addText("현재 버전", 12, {kCaptionX, top - 81});
    addText(kAppVersion, 12, {kValueX, top - 81});
    // Logging out and withdrawing are offered to Kakao players only. The support row keeps its
    // place either way, as its height doesn't depend on this section.
    if (guest) return;

    addText("카카오톡 로그아웃", 12, {kCaptionX, top - 109});
    buttons->add(shrunkButton("kakaologout_btn.png", 0.5, opener<LogOutDialog>()),
                 {.at = {screenWidth() / 2 + 138, top - 96}});
    addText("벨로리아 탈퇴하기", 12, {kCaptionX, top - 144});
    buttons->add(captionedButton(heading("게임 탈퇴", 11), opener<WithdrawalDialog>()),
                 {.at = {screenWidth() / 2 + 43, top - 141}});
}

void SetupLayer::addSupportRow(float top) {
    addRule(panel, top, kFaintRule);
    addText("이메일 문의", 12, {kCaptionX, top - 25});
    buttons->add(captionedButton(heading("문의 하기", 11), [this] { checkHelpBtn(); }),
                 {.at = {screenWidth() / 2 - 27, top - 24}});
    if (!app().giftEnabled) return;
    buttons->add(captionedButton(heading("쿠폰 입력", 11), opener<CouponDialog>()),
                 {.at = {screenWidth() / 2 + 98, top - 24}});
}

void SetupLayer::checkHelpBtn() {
    if (!acceptsInput()) return;
    postButtonSound();
    // memberNumber() keeps a guest's user id out of the mail as well.
    MultiFunc::sendEmailMessage(app().installation.supportMail,
                                fmt::format("[벨로리아] 문의드립니다. [{}]", kAppVersion),
                                fmt::format("게임 버전 : {}      게임 계정 : {}", kAppVersion, memberNumber()));
}

void SetupLayer::doresumeSetupLayerCall() {
    // Cancelling first restarts the wait, so notifications less than 0.6 seconds apart lead to a
    // single request.
    unschedule(&SetupLayer::refirshTick);
    scheduleOnce(&SetupLayer::refirshTick, 0.6);
}

void SetupLayer::refirshTick() {
    // A tick that falls while a dialog is open, an answer is awaited or the page is closing is
    // dropped, not put off.
    if (!acceptsInput()) return;
    postButtonSound();
    inputReady = false;
    showSpinner(panel, -70);
    // An answer without a usable result is passed on as an empty reply, so the same handler lifts
    // the spinner and the lock but finds nothing to store.
    sendRequest(this, api::changeMessageBlocked(app().messageBlocked),
                awaitedReply([this](const Reply& reply) { change_message_blocked_HttpRequestCompleted(reply); },
                             [this] { change_message_blocked_HttpRequestCompleted({}); }));
}

void SetupLayer::change_message_blocked_HttpRequestCompleted(const Json& reply) {
    removeSpinner();
    // Each entry would overwrite the one before, so only the last is stored: one write however long the list.
    std::vector<Json> entries = reply["message_blocked"].objects();
    // Entries without the field go first, so that back() is the last usable one: of 0, 1 and an
    // entry lacking the field, the 1 counts.
    std::erase_if(entries, [](const Json& entry) { return !entry["message_blocked"].exists(); });
    if (!entries.empty()) {
        const bool blocked = entries.back()["message_blocked"].number() == 1;
        // The saved setting has the opposite sense of the server's field: a 1 there, meaning
        // blocked, is saved as false.
        saveSetting(Setting::KakaoMessage, !blocked);
        app().messageBlockedFlag = blocked;
    }
    inputReady = true;
}

// An open dialog takes the key even if its close() ignores it for being busy; the page itself
// exits only when no dialog is open.
void SetupLayer::onBackKey() { dialog ? dialog->close() : Exit(); }

}  // namespace veloria
