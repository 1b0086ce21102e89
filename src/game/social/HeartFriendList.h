#pragma once

#include <string_view>
#include <vector>

#include "game/app/Records.h"
#include "game/social/KakaoMessageList.h"

namespace veloria {

/// The friends who play, favourites first, each with a cool-down: the list under sending and asking for hearts.
class HeartFriendList : public KakaoMessageList {
protected:
    /// What tells the two lists apart.
    struct Kind {
        std::string_view closingNotification;
        std::string_view title;
        std::string_view action;
        std::string_view question;  ///< follows the friend's name
        std::string_view success;
        int FriendRecord::*cooldown;
        Sender send;
    };

    explicit HeartFriendList(const Kind& kind) : KakaoMessageList(kind.closingNotification), kind(kind) {}

    /// Builds the pop-up and returns the menu of its close buttons.
    Menu* buildList();
    const FriendRecord& touchedFriend() const { return rows[touchedRow]; }
    /// Ends the sending with its success message, and starts the touched friend's cool-down.
    void finishSending(int cooldownSeconds);

private:
    /// A copy: the list counts its cool-downs down by itself, as the scene does those of the friend table.
    struct HeartFriendRow : FriendRecord {
        bool favourite = false;
    };

    int numberOfCellsInTableView() const override { return static_cast<int>(rows.size()); }
    void fillRow(SlideConfirmCell& cell, int row) override;
    bool mayAct(int row) const override { return rows[row].*kind.cooldown == 0 && !rows[row].messageBlocked; }
    void act() override { sendHeart(); }
    void markUnreachable() override;
    void tableViewTick() override;

    void loadRows();
    void showFavouriteStar(SlideConfirmCell& cell, int row);
    void toggleFavourite(int row);
    void sendHeart();
    /// The first row with that account number, which one of the rows must have.
    HeartFriendRow& rowByAccount(const std::string& account);
    /// Writes to the list and to the friend table.
    template <class Value>
    void updateTouchedFriend(Value FriendRecord::*field, Value value);

    const Kind kind;
    std::vector<HeartFriendRow> rows;
};

}  // namespace veloria
