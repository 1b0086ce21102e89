#pragma once

#include <string>
#include <vector>

#include "game/social/FriendList.h"
#include "game/social/FriendPictureCache.h"

namespace veloria {

/// The mailbox: the operator's notices, then the hearts that friends have sent.
class MailBoxLayer : public FriendList {
public:
    MailBoxLayer() : FriendList(notification::kMailBoxLayerCall) {}
    static MailBoxLayer* create() { return make<MailBoxLayer>(); }
    void MailBoxLayerLayer();

private:
    struct MailBoxRow {
        enum class Type { Notice, Heart };

        Type type;
        std::string title;  ///< of the notice, or the sender's name
        std::string url;    ///< of the notice's picture, or the sender's
        std::string index;  ///< the server's name for a heart
        std::string senderAccountSeq;
        bool received = false;
    };

    int numberOfCellsInTableView() const override { return static_cast<int>(rows.size()); }
    void fillRow(SlideConfirmCell& cell, int row) override;
    bool mayAct(int row) const override { return !rows[row].received; }
    bool needsConfirming(int row) const override { return rows[row].type == MailBoxRow::Type::Heart; }
    void act() override;

    void runTick();
    void showRows() { showTable(upperRuleY(), lowerRuleY()); }
    void SelectMailBoxHeartHttpRequestCompleted(const Reply& reply);
    void GetHeartHttpRequestCompleted();
    void doExitMailBoxNoticeLayerCall(int payload);

    std::vector<MailBoxRow> rows;
    FriendPictureCache portraits{*this};
};

}  // namespace veloria
