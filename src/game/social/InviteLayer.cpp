/*
 * Lists the invitable friends, sends invitations and pays for them. The list appears after the
 * server has reported the totals and the friends already invited, or after that request has
 * failed. An invitation passes through the daily limit, the Kakao message and the server's record
 * of it; then come the heart, the message strip and a possible reward card. The list stays locked
 * along this whole path, so `touchedRow` keeps its meaning.
 */
#include "game/social/InviteLayer.h"

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/app/MultiFunc.h"
#include "game/net/Endpoints.h"
#include "game/net/HeartClock.h"
#include "game/social/InviteRewardTrack.h"

namespace veloria {
namespace {

constexpr int kDailyLimit = 30;

float tableTop() { return upperRuleY() - 122; }

}  // namespace

void InviteLayer::InviteLayerLayer() {
    buildPage("친구 초대하기");
    addRule(panel, tableTop());
    for (const InvitableFriendRecord& person : app().invitableFriends) rows.push_back({person});
    if (app().giftEnabled) {
        track = panel->add(make<InviteRewardTrack>(), {.z = 1});
    } else {
        panel->add(heading("친구를 초대하고 함께 플레이를 즐기세요.", 14),
                   {.at = {screenWidth() / 2, tableTop() + 64}, .z = 1});
    }
    showSpinner(panel, -70);
    scheduleOnce(&InviteLayer::runTick, kRequestDelay);
}

void InviteLayer::runTick() {
    sendRequest(this, api::inviteTotalCount(),
                awaitedReply([this](const Reply& reply) { totalInviteDataHttpRequestCompleted(reply); },
                             [this] { totalInviteDataHttpRequestCompleted({}); }));
}

bool InviteLayer::readTotals(const Json& reply) {
    const std::vector<Json> entries = reply["invite"].objects();
    // Returning before the assignments keeps the earlier counts when the reply has none.
    if (entries.empty() || !entries.back()["totalInviteCount"].exists()) return false;
    app().inviteCount = totalInvites = entries.back()["totalInviteCount"].number();
    todayInvites = entries.back()["today_InviteCount"].number();
    if (track) track->showPaidMarks(totalInvites);
    return true;
}

void InviteLayer::totalInviteDataHttpRequestCompleted(const Json& reply) {
    readTotals(reply);
    if (track) track->moveInviteCountMark(totalInvites);
    for (const Json& invited : reply["invite_user"].objects()) {
        const std::string userId = invited["kakaoIDs"].text();
        // `&=` can only clear the flag, so a row matched by one id is not set back by the next.
        for (InviteRow& row : rows) row.canInvite &= row.userId != userId;
    }
    // The rows are sorted after the marking and before the table is shown. A later invitation does
    // not move its row, which keeps row numbers valid.
    std::ranges::stable_partition(rows, &InviteRow::canInvite);
    showTable(tableTop(), lowerRuleY() + 2);
}

bool InviteLayer::mayAct(int row) const {
    const InviteRow& person = rows[row];
    return person.canInvite && person.supportedDevice && !person.messageBlocked && !person.unreachable;
}

void InviteLayer::fillRow(SlideConfirmCell& cell, int row) {
    const InviteRow& person = rows[row];
    cell.addPicture(portraits.portrait(person.profileImageUrl), 35);
    cell.addName(person.nickname, {62, track ? 27.1 : 20.1}, 160);
    if (track) {
        cell.content()->add(sprite("gui_heart.png"), {.at = {68, 15.1}, .scale = 0.4});
        cell.content()->add(label("Bonus +1", 8), {.at = {76, 15.1}, .anchor = kLeftMiddle});
    }
    if (!person.supportedDevice) {
        cell.addAction("지원하지 않는 os를\n사용하는 유저입니다", 8, false);
    } else if (mayAct(row)) {
        cell.addAction("초대하기", 11, true);
    } else {
        // `unreachable` is set by a failed sending in this pop-up; rows closed for another reason
        // get the second text.
        cell.addAction(person.unreachable ? "초대불가" : "초대완료", 11, false);
    }
    cell.addQuestion(withMessageNote(person.nickname + "님을 초대할까요?"));
}

void InviteLayer::sendInvite() {
    postButtonSound();
    // The limit is checked before the message goes out: with 29 invitations today one more is
    // sent, with 30 the list is unlocked and nothing is sent. The count comes from the server's
    // replies.
    if (todayInvites == kDailyLimit) {
        unlock();
        showMessageStrip(this, "하루 최대 초대인원을 초과하여 더이상 초대할 수 없습니다.");
        return;
    }
    showSpinner(panel, -90);
    sendMessage(MultiFunc::KakaoManager_sendInvitationMessage, rows[touchedRow].userId);
}

void InviteLayer::onMessageSent() {
    sendRequest(
        this, api::sendInvitation(rows[touchedRow].userId, app().giftEnabled),
        awaitedReply([this](const Reply& reply) { sendInviteHttpRequestCompleted(reply); }, [this] { unlock(); }));
}

void InviteLayer::sendInviteHttpRequestCompleted(const Json& reply) {
    if (!readTotals(reply)) return unlock();
    rows[touchedRow].canInvite = false;
    // Only the spinner goes here. Calling unlock() now would allow another invitation before
    // removeSpritecallback has looked up the reward for this total.
    removeSpinner();
    if (app().giftEnabled) gainHearts(1);
    showMessageStrip(this, "친구를 초대하였습니다.", {}, [this] { removeSpritecallback(); });
}

void InviteLayer::removeSpritecallback() {
    playSound("UIComButton_buy");
    if (track) track->moveInviteCountMark(totalInvites);
    // Without a reward the list is unlocked at once, otherwise when the card has gone.
    if (!grantInviteReward(this, totalInvites, [this] { unlock(); })) unlock();
}

}  // namespace veloria
