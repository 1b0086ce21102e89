/*
 * Shows the ranking as a table. The friend list is copied and sorted once, when the page is built;
 * the table then asks for cells by index, and each is drawn afresh from `rows`. One index past the
 * last row stands for the empty cell at the end.
 */
#include "game/social/StarRankingLayer.h"

#include "game/app/GameApp.h"
#include "game/app/Text.h"
#include "game/social/SlideConfirmCell.h"

namespace veloria {
namespace {

constexpr float kTableHeight = 300;
constexpr Vec2 kRightMiddle{1, 0.5};

std::vector<RankingRow> rankFriends(const GameState& state) {
    // Without friends the player gets the only row, so the table isn't blank. Its totals aren't
    // filled in, and tableCellAtIndex() shows placeholders for them.
    if (state.friends.empty()) return {{state.accountSeq, state.nickname, state.profileImageUrl}};
    std::vector<RankingRow> rows;
    for (const FriendRecord& person : state.friends) {
        rows.push_back({person.accountSeq, person.nickname, person.profileImageUrl, person.sumScore, person.sumStar});
    }
    sortRowsByKeyDescending(rows, &RankingRow::score);
    return rows;
}

TextStyle rowStyle(const RankingRow& row, int index) {
    // Tested before the rank, so the player's own row is green even in first place.
    if (row.accountSeq == app().accountSeq) return {.color = {0, 255, 0}};
    // Pure red is nearly as dark as the panel, so it needs a light rim.
    if (index == 0) return {.color = kRed, .outline = 6, .outlineColor = kWhite};
    return {.color = index < 3 ? kOrange : kWhite};
}

/// The friend's picture in a pin that points at the line.
Sprite* pinnedPortrait(const std::string& url) {
    Sprite* picture = profilePicture(url, 16);
    // Without a picture the placeholder stands alone, with no pin.
    if (!picture) return sprite("friend_null.png");
    Sprite* pin = sprite("friend_v_r.png");
    pin->add(picture, {.at = pin->contentCenter() + Vec2{3.5, 0}});
    // The pin is drawn a second time over the portrait, so that its rim covers the portrait's
    // edge.
    pin->add(sprite("friend_v_r.png"), {.at = pin->contentCenter()});
    pin->setScale(1.2);
    return pin;
}

}  // namespace

void StarRankingLayer::StarRankingLayerLayer(PopupEntryMode mode) {
    buildPage("친구 랭킹", mode);
    const float tableBottom = upperRuleY() - kTableHeight;
    addRule(panel, tableBottom);
    panel->add(label("누적 스코어", 10), {.at = {screenWidth() / 2 + 106, upperRuleY() + 8}, .z = 2});
    Label* note = label("※ 순위는 획득한 별과 누적 점수 기준!", 12);
    panel->add(note, {.at = {screenWidth() / 2, lowerRuleY() + note->height() / 2 + 5}, .z = 1});

    // Filled before the table is created, since the table takes its number of cells from `rows`.
    rows = rankFriends(app());
    panel->add(TableView::create(*this, {kListRowSize.width, kTableHeight}, TableView::Direction::Vertical),
               {.at = {0, tableBottom}, .z = 10});
}

Size StarRankingLayer::tableCellSizeForIndex(int) const { return kListRowSize; }

void StarRankingLayer::tableCellAtIndex(TableCell& cell, int index) {
    cell.removeAllChildren();
    // This index is the empty last cell; `rows` has no element for it.
    if (index == std::ssize(rows)) return;
    const RankingRow& row = rows[index];
    const TextStyle style = rowStyle(row, index);
    const bool hasTotals = !app().friends.empty();
    // The last row is tested first: three rows take the pieces 0, 1 and 2, and a single row takes
    // 2.
    const int linePiece = index + 1 == std::ssize(rows) ? 2 : index == 0 ? 0 : 1;

    cell.add(sprite(fmt::format("world_gui_line_{}.png", linePiece)), {.at = {46, 24.1}, .rotation = 90});
    cell.add(label(fmt::format("{}위", index + 1), 11, style), {.at = {30, 24.1}, .anchor = kRightMiddle});
    cell.add(pinnedPortrait(row.pictureUrl), {.at = {79, 24.5}});
    cell.add(boxedText(app().guestMode ? "You" : row.name, 11, 120, style), {.at = {107, 29.1}, .anchor = kLeftMiddle});
    cell.add(sprite("star_v.png"), {.at = {112, 18.1}, .scale = 0.5});
    cell.add(label(hasTotals ? changeReal3PointComa(row.stars) : "--", 8), {.at = {118, 17.1}, .anchor = kLeftMiddle});
    cell.add(label(hasTotals ? shownScore(row.score) : "High Score", 11, style),
             {.at = {288, 24.1}, .anchor = kRightMiddle});
}

void StarRankingLayer::topHeartBtn() {
    if (exitCode == kExitClosed) closing = false;  // this button overtakes a close, though never a switch
    SocialPopup::topHeartBtn();
}

}  // namespace veloria
