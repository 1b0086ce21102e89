/*
 * Fills the mailbox with notices and hearts and handles a tap on either. The notices are at hand
 * at once; the hearts are requested after a delay, and the table is shown when that request ends.
 * A notice opens a viewer over the list, while a heart is collected through the server, and both
 * keep the list locked until they are done.
 */
#include "game/social/MailBoxLayer.h"

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/net/Endpoints.h"
#include "game/net/HeartClock.h"
#include "game/social/NoticeLayer.h"

namespace veloria {
namespace {

constexpr PopupTag kNoticeViewer{9046, 100};

}  // namespace

void MailBoxLayer::MailBoxLayerLayer() {
    observe(notification::kExitMailBoxNoticeLayerCall, [this](int payload) { doExitMailBoxNoticeLayerCall(payload); });
    buildPage("우편함");
    for (const NoticeRecord& notice : app().notices) {
        rows.push_back({MailBoxRow::Type::Notice, notice.title, notice.content});
    }
    showSpinner(panel, -40);
    scheduleOnce(&MailBoxLayer::runTick, kRequestDelay);
}

void MailBoxLayer::runTick() {
    sendRequest(this, api::selectMailBox(),
                awaitedReply([this](const Reply& reply) { SelectMailBoxHeartHttpRequestCompleted(reply); },
                             [this] { showRows(); }));
}

void MailBoxLayer::SelectMailBoxHeartHttpRequestCompleted(const Reply& reply) {
    // The count is rebuilt from the reply and matches the heart rows: mail from a sender who is
    // not in the friend table is neither counted nor listed.
    app().mailHeartCount = 0;
    for (const Json& mail : reply["userData"].objects()) {
        const FriendRecord* sender = app().friendByAccount(mail["sendAccountSeq"].text());
        if (!sender) continue;
        ++app().mailHeartCount;
        rows.push_back({MailBoxRow::Type::Heart, sender->nickname, sender->profileImageUrl, mail["Index"].text(),
                        sender->accountSeq});
    }
    showRows();
}

void MailBoxLayer::fillRow(SlideConfirmCell& cell, int row) {
    const MailBoxRow& mail = rows[row];
    cell.addName(mail.title, {62, 20.1});
    if (mail.type == MailBoxRow::Type::Notice) {
        cell.content()->add(sprite("king_stand.png"), {.at = {35, 21}});
        cell.addAction("공지사항 보기", 10, true);
    } else {
        cell.addPicture(portraits.portrait(mail.url), 35);
        cell.addAction(mail.received ? "하트 받았음" : "하트 받기", 10, !mail.received);
        cell.addQuestion("친구가 보내준 하트를 받을까요?");
    }
}

void MailBoxLayer::act() {
    const MailBoxRow& mail = rows[touchedRow];
    // The list stays locked under the viewer until doExitMailBoxNoticeLayerCall unlocks it.
    if (mail.type == MailBoxRow::Type::Notice) return add(NoticeLayer::create(), kNoticeViewer)->show(mail.url);
    showSpinner(panel, -90);
    sendRequest(this, api::collectHeart(mail.index, mail.senderAccountSeq),
                awaitedReply([this](const Reply&) { GetHeartHttpRequestCompleted(); }, [this] { unlock(); }));
}

void MailBoxLayer::GetHeartHttpRequestCompleted() {
    // Set before unlock(), whose redraw then shows the heart as received; mayAct refuses the row
    // from here on.
    rows[touchedRow].received = true;
    gainHearts(1);
    app().mailHeartCount = std::max(app().mailHeartCount - 1, 0);
    playSound("UIComButton_buy");
    unlock();
    showMessageStrip(this, "친구가 보내준 하트를 받았습니다.");
}

void MailBoxLayer::doExitMailBoxNoticeLayerCall(int payload) {
    // Without an open viewer the call is ignored, as unlock() could otherwise free the list while
    // a heart is still being collected.
    if (payload != kExitClosed || !child(kNoticeViewer.tag)) return;
    removeChild(kNoticeViewer.tag);
    unlock();
}

}  // namespace veloria
