/*
 * Asks for confirmation, tells Kakao, and a moment later clears the stored agreement and calls
 * finish(), where the two dialogs part. Logging out goes straight to leaveForTitle; withdrawing
 * first waits for the server. pending is set by the first press and blocks further ones until a
 * failed withdrawal clears it.
 */
#include "game/social/AccountDialogs.h"

#include "game/app/MultiFunc.h"
#include "game/app/Stores.h"
#include "game/net/Endpoints.h"
#include "game/social/SocialPopup.h"
#include "game/stage/Popup.h"

namespace veloria {

AccountDialog::AccountDialog(std::string_view title, std::string_view message, Align align, void (*tellKakao)())
    : SetupSubDialog(title) {
    TextStyle style = kHeadingStyle;
    style.align = align;
    reveal(add(label(message, 12, style), {.at = contentCenter() + Vec2{0, 50}}));

    const auto confirm = [this, tellKakao] {
        // closing is tested first, so a press during the fade does not set pending.
        if (closing || std::exchange(pending, true)) return;
        postButtonSound();
        tellKakao();
        scheduleOnce(&AccountDialog::SelfTick, 0.1);
    };
    Label* caption = heading(title, 11);
    MenuItem* action = menu->add(captionedButton(caption, confirm), {.at = contentCenter() - Vec2{0, 70}});
    // Needs the finished button, since the caption is centred by its height.
    caption->setY(action->height() / 2 - 2);
    reveal(action, 0.3);
    reveal(addRule(this, action->y() - 60));
}

void AccountDialog::SelfTick() {
    runStatement(Store::Device, "UPDATE _DEVICE SET _ISAGREED = ? WHERE id = 1", {"0"});
    finish();
}

void AccountDialog::leaveForTitle() {
    audio().stopMusic();
    post(notification::kKaKaoLogOutCall);
}

LogOutDialog::LogOutDialog()
    : AccountDialog("로그아웃", "카카오톡 계정을 로그아웃 하시겠습니까?\n\n\n언제든지 다시 로그인 할 수 있습니다.",
                    Align::Left, MultiFunc::kakaoLogout) {}

WithdrawalDialog::WithdrawalDialog()
    : AccountDialog("게임탈퇴",
                    "게임 탈퇴 시 구매내역 및 모든 정보가\n\n즉시 영구적으로 삭제됩니다.\n\n\n\n"
                    "정말로 게임을 탈퇴 하시겠습니까?",
                    Align::Center, MultiFunc::kakaoUnregister) {}

void WithdrawalDialog::finish() {
    // The wheel lies on the popup layer, not in this dialog; the Ref keeps it valid for
    // offerAgain, whatever happens to it there.
    const Ref<Node> wheel = addFaintSpinner(popupLayer(), 0, 0.5);
    const auto offerAgain = [this, wheel] {
        wheel->removeFromParent();
        pending = false;
    };
    // On success pending stays set, so the button cannot send a second withdrawal while the game
    // leaves for the title.
    sendRequest(this, api::unregister(), awaitedReply([](const Reply&) { leaveForTitle(); }, offerAgain));
}

}  // namespace veloria
