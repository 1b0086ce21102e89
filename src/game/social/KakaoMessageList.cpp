/*
 * Sends the Kakao message for a touched row and passes the host's report on to the derived list.
 * `awaitingKakao` ties a report to a sending: the first report clears it, and a report that finds
 * it clear is ignored.
 */
#include "game/social/KakaoMessageList.h"

#include "game/app/GameApp.h"

namespace veloria {
namespace {

std::string_view KakaoSendErrorText(int code) {
    switch (code) {
        case -32: return "오늘은 더이상 초대할 수 없습니다";
        case -31: return "메시지를 보낼 수 없는 친구입니다.";
        case -17: return "초대 메시지 수신을 차단한 친구입니다.";
        case -16:
        case -14: return "메시지 수신을 차단한 친구입니다.";
        case -11: return "탈퇴한 사용자입니다.";
        default: return "메시지 전송이 실패하였습니다.";
    }
}

}  // namespace

std::string KakaoMessageList::withMessageNote(const std::string& question) {
    return question + "\n'확인'을 누르면 카카오톡 메세지가 전송됩니다.";
}

void KakaoMessageList::sendMessage(Sender send, const std::string& friendId) {
    // Set before the call, so that a report arriving during it is accepted too.
    awaitingKakao = true;
    send(friendId, app().nickname);
}

void KakaoMessageList::reciveBonusMessage() {
    if (std::exchange(awaitingKakao, false)) onMessageSent();
}

void KakaoMessageList::sendKakaoMessageFaile(int code) {
    if (!std::exchange(awaitingKakao, false)) return;
    showToast(
        panel, KakaoSendErrorText(code), [this] { removeSpinner(); }, [this] { ErrorKakaoMsgEndCallBack(); });
}

void KakaoMessageList::ErrorKakaoMsgEndCallBack() {
    // The row must be marked first, because unlock() redraws it and lets it be tapped again.
    markUnreachable();
    unlock();
}

}  // namespace veloria
