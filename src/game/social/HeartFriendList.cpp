/*
 * Builds and runs a list of friends with cool-downs, taking its wording, cool-down field and
 * sending function from `kind`. loadRows copies the friend table once; a confirmed tap sends the
 * Kakao message, and the derived class ends a successful sending through finishSending. Results of
 * a sending go to both the row and the shared friend table, while favourites are kept in a store
 * of their own.
 */
#include "game/social/HeartFriendList.h"

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/app/Stores.h"
#include "game/net/HeartClock.h"
#include "game/stage/RankingRow.h"

namespace veloria {
namespace {

constexpr int kStarMenuTag = 480;
constexpr int kStarTag = 3000;

constexpr int kSecondsPerHour = 3600;  ///< whole hours of a cool-down are not shown

}  // namespace

Menu* HeartFriendList::buildList() {
    Menu* buttons = buildPage(kind.title);
    panel->add(label("즐겨찾기", 10), {.at = {30, upperRuleY() + 8}, .z = 2});
    loadRows();
    showTable(upperRuleY(), lowerRuleY());
    return buttons;
}

void HeartFriendList::loadRows() {
    if (app().friends.size() <= 1) return;
    const std::vector<StoreRow> favourites = runStatement(Store::LikeFriend, "SELECT _DATA FROM _DATA");
    for (const FriendRecord& person : app().friends) {
        if (person.accountSeq == app().accountSeq) continue;
        rows.push_back({person, std::ranges::count(favourites, StoreRow{person.accountSeq}) > 0});
    }
    // Favourites move up while both groups keep their order. This is done before the table exists
    // and not again, so a toggled star leaves its row in place and row numbers such as
    // `touchedRow` stay valid.
    std::ranges::stable_partition(rows, &HeartFriendRow::favourite);
}

void HeartFriendList::fillRow(SlideConfirmCell& cell, int row) {
    const HeartFriendRow& person = rows[row];
    showFavouriteStar(cell, row);
    cell.addPicture(friendPortrait(person.profileImageUrl), 65);
    cell.addName(person.nickname, {92, 20.1});
    // A running cool-down hides the other states. With 3725 seconds left, 3725 % 3600 = 125 is
    // passed on, which is 2 minutes and 5 seconds.
    if (person.*kind.cooldown != 0) {
        cell.addAction(minutesAndSeconds(person.*kind.cooldown % kSecondsPerHour), 11, false);
    } else {
        cell.addAction(person.messageBlocked ? "수신 거부중" : kind.action, 11, !person.messageBlocked);
    }
    cell.addQuestion(withMessageNote(fmt::format("{}님에게 {}", person.nickname, kind.question)));
}

/// The star outlives a redraw, which would otherwise take it from under the finger that is pressing it.
void HeartFriendList::showFavouriteStar(SlideConfirmCell& cell, int row) {
    const std::string_view picture = rows[row].favourite ? "friend_star.png" : "friend_star_disable.png";
    if (!cell.child(kStarMenuTag)) {
        cell.add(Menu::create(), {.tag = kStarMenuTag})
            ->add(button(picture, {}, kPressedButtonOpacity),
                  {.at = {31, SlideConfirmCell::kMiddleY}, .tag = kStarTag});
    }
    auto* star = cell.child(kStarMenuTag)->child<MenuItem>(kStarTag);
    // The cell may have shown another row before, so the callback is bound to the current row at
    // each drawing.
    star->setCallback([this, row] { toggleFavourite(row); });
    setPictures(*star, picture, picture);
}

void HeartFriendList::toggleFavourite(int row) {
    if (!acceptsInput()) return;
    const bool wanted = !rows[row].favourite;
    HeartFriendRow& person = rowByAccount(rows[row].accountSeq);
    person.favourite = wanted;
    runStatement(Store::LikeFriend,
                 wanted ? "INSERT INTO _DATA (_DATA) VALUES (?)" : "DELETE FROM _DATA WHERE _DATA = ?",
                 {person.accountSeq});
    redraw();
    postButtonSound();
}

void HeartFriendList::sendHeart() {
    postButtonSound();
    showSpinner(this, 0, 0.5);
    sendMessage(kind.send, touchedFriend().userId);
}

HeartFriendList::HeartFriendRow& HeartFriendList::rowByAccount(const std::string& account) {
    return *std::ranges::find(rows, account, &FriendRecord::accountSeq);
}

template <class Value>
void HeartFriendList::updateTouchedFriend(Value FriendRecord::*field, Value value) {
    const std::string& account = touchedFriend().accountSeq;
    rowByAccount(account).*field = value;
    // The friend may be absent from the shared table; the row is then the only one to change.
    if (FriendRecord* shared = app().friendByAccount(account)) shared->*field = value;
}

void HeartFriendList::finishSending(int cooldownSeconds) {
    // The cool-down must be set before unlock(), whose redraw shows it and whose release of the
    // list would otherwise let the same friend be tapped again.
    updateTouchedFriend(kind.cooldown, cooldownSeconds);
    unlock();
    showMessageStrip(this, kind.success);
    playSound("UIComButton_buy");
}

void HeartFriendList::markUnreachable() { updateTouchedFriend(&FriendRecord::messageBlocked, true); }

void HeartFriendList::tableViewTick() {
    // Counts down to 0 and stays there: 5 becomes 4, 1 becomes 0, and 0 is raised to 1 and becomes
    // 0 again. This runs even during a slide, when the base class skips its redraw, so no second
    // is lost.
    for (HeartFriendRow& row : rows) row.*kind.cooldown = std::max(row.*kind.cooldown, 1) - 1;
    FriendList::tableViewTick();
}

}  // namespace veloria
