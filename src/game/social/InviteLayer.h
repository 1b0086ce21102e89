#pragma once

#include <vector>

#include "game/social/FriendPictureCache.h"
#include "game/social/KakaoMessageList.h"

namespace veloria {

class InviteRewardTrack;

/// Lists the Kakao friends who do not play yet, invites them, and pays the rewards for it.
class InviteLayer : public KakaoMessageList {
public:
    InviteLayer() : KakaoMessageList(notification::kInviteLayerCall) {}
    static InviteLayer* create() { return make<InviteLayer>(); }
    void InviteLayerLayer();

private:
    struct InviteRow : InvitableFriendRecord {
        bool canInvite = true;  ///< not invited yet
        bool unreachable = false;
    };

    static constexpr std::size_t kShortestUrl = 3;

    int numberOfCellsInTableView() const override { return static_cast<int>(rows.size()); }
    void fillRow(SlideConfirmCell& cell, int row) override;
    bool mayAct(int row) const override;
    void act() override { sendInvite(); }
    void onMessageSent() override;
    void markUnreachable() override { rows[touchedRow].unreachable = true; }

    void runTick();
    /// False if the reply carries none.
    bool readTotals(const Json& reply);
    void totalInviteDataHttpRequestCompleted(const Json& reply);
    void sendInvite();
    void sendInviteHttpRequestCompleted(const Json& reply);
    void removeSpritecallback();

    std::vector<InviteRow> rows;
    FriendPictureCache portraits{*this, kShortestUrl};
    InviteRewardTrack* track = nullptr;  ///< only while gifts are enabled
    int totalInvites = 0;
    int todayInvites = 0;
};

}  // namespace veloria
