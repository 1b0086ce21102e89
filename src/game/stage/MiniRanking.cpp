/*
 * Slides a strip up from the bottom edge, asks the server for one stage's scores and lays them out
 * in a horizontal table. show() sends the request; a good reply fills the table through
 * showRows(), and a reply of either kind or an unreadable one ends in finish(), which posts the
 * closing notification half a second later. Giving up hides the spinner and reports a network
 * error instead.
 */
#include "game/stage/MiniRanking.h"

#include "game/app/GameApp.h"
#include "game/app/Notifications.h"
#include "game/net/Endpoints.h"
#include "game/stage/Popup.h"

namespace veloria {
namespace {

constexpr int kMedals = 3;
/// Empty cells after the last row.
constexpr int kFillerCells = 2;
constexpr Color kScoreColor{224, 176, 5};

}  // namespace

void MiniRanking::show(int stage) {
    strip = add(sprite("star_title1_3.png"), {.z = 1});
    strip->setY(-strip->height());
    strip->run(sequence(delay(1), easeInOut(moveTo(0.2, {0, strip->height() / 2 - 15}), 2)));
    loading = strip->add(spinner(), {.at = strip->contentCenter(), .z = 100, .scale = 0.2});

    const auto onReply = [this, stage](const Reply& reply) {
        // A reply with another result code shows no table, but still finishes.
        if (reply.resultCode == kResultOk)
            showRows(stageRanking(reply["userData"], stage, app().friends, app().accountSeq));
        finish();
    };
    const auto onGiveUp = [this] {
        loading->setVisible(false);
        // The request can give up after the strip has left the scene; no error is raised then.
        if (isRunning()) postNetworkError();
    };
    const auto isUnknownCode = [](const Reply& reply) {
        return !reply.hasCommonCode() && reply.resultCode != kResultMissing;
    };
    sendRequest(
        this, api::friendStageRanking(stage, api::stageRankingAccounts()),
        {.onReply = onReply, .onUnreadable = [this] { finish(); }, .onGiveUp = onGiveUp, .resendIf = isUnknownCode});
}

// The rows are stored ahead of the table, which takes its cell count and contents from this
// object.
void MiniRanking::showRows(std::vector<RankingRow> ranking) {
    rows = std::move(ranking);
    strip->add(TableView::create(*this, {310, 80}, TableView::Direction::Horizontal), {.at = {10, -1}, .z = 10});
}

void MiniRanking::finish() {
    loading->setVisible(false);
    scheduleOnce(&MiniRanking::MiniRankingFinishTick, 0.5);
}

void MiniRanking::MiniRankingFinishTick() { post(notification::kMiniRankingFinishiNoti); }

// Three rows give five cells of 76, or 380 units in a table 310 wide.
int MiniRanking::numberOfCellsInTableView() const { return static_cast<int>(rows.size()) + kFillerCells; }

void MiniRanking::tableCellAtIndex(TableCell& cell, int index) {
    // A cell may still hold an earlier row, so it is emptied first; the filler cells then stay
    // blank.
    cell.removeAllChildren();
    if (index >= std::ssize(rows)) return;

    const RankingRow& row = rows[index];
    const Vec2 portrait{25, 20};
    cell.add(sprite("ran_bg.png"), {.at = portrait, .z = 1});
    cell.add(friendPortrait(row.pictureUrl), {.at = portrait, .z = 2});
    if (index < kMedals) cell.add(sprite(fmt::format("ran_{}.png", index + 1)), {.at = {12, 33}, .z = 3});

    const TextStyle nameStyle{.align = Align::Left, .verticalAlign = VerticalAlign::Middle, .box = {36, 20}};
    cell.add(label(app().guestMode ? "You" : row.name, 8, nameStyle), {.at = {43, 24}, .z = 1, .anchor = {0, 0.5}});
    cell.add(label(shownScore(row.score), 9, {.color = kScoreColor}), {.at = {43, 11}, .z = 1, .anchor = {0, 0.5}});
}

}  // namespace veloria
