#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/net/ServerRequest.h"

/// The 31 endpoints of the API server. Each function fills in the host, the account number and the session token
/// from the shared state, and escapes the texts it is given.
namespace veloria::api {

using IdList = std::vector<std::string>;

/// The account numbers of the player's friends, as the start-up requests list them. Empty for a guest.
IdList friendAccounts();
/// As the stage ranking lists them: with the player's own, and "0" for a friend who has none.
IdList stageRankingAccounts();

// Start-up.
ServerRequest registerGuest();
ServerRequest startSession();
ServerRequest selectUserData();
ServerRequest selectResourceData();
ServerRequest selectFriendAccounts(const IdList& kakaoIds);
ServerRequest ranking(const IdList& accounts);
ServerRequest friendHeartReleaseTimes(const IdList& accounts);
ServerRequest selectNotices();
ServerRequest selectMailBox();

// Play.
ServerRequest usedItem(int itemIndex, int tutorial);
ServerRequest retryGame();
/// Never resent.
ServerRequest setHeartSystem();

// World map.
struct PlayData {
    int playSessionToken = 0;
    int playToken = 0;
    int resultScore = 0;
    int stageNum = 0;
    int resultStar = 0;
    int clearType = 0;
    int tutorial = 0;
};

ServerRequest selectLevelData(int stage);
ServerRequest changeTutorial(int index);
ServerRequest openWorld(int world, int tutorial);
ServerRequest openSpecialStage(int openStarIndex);
ServerRequest savePlayData(const PlayData& result);

// Stage entry and results.
ServerRequest startPlay(int stage);
ServerRequest friendStageRanking(int stage, const IdList& accounts);
ServerRequest setReviewSystem();

// Shops.
struct BuyData {
    int type = 0;
    std::string transactionId;
    std::string transactionReceipt;
    int friendAccountSeq = 0;
    std::string purchaseData;  ///< "pData": Base64 of the store's purchase JSON
    std::string signature;     ///< "dData": Base64 of its signature
};

/// `pack` is counted from 0.
ServerRequest buyHeart(int pack);
ServerRequest saveBuyData(const BuyData& purchase);
ServerRequest buyItem(int itemIndex);

// Friends and settings.
ServerRequest collectHeart(std::string_view mailIndex, std::string_view senderAccountSeq);
ServerRequest sendHeart(std::string_view friendAccountSeq);
ServerRequest inviteTotalCount();
ServerRequest sendInvitation(std::string_view kakaoUserId, bool giftEnabled);
ServerRequest coupon(std::string_view couponText);
ServerRequest changeMessageBlocked(bool blocked);
ServerRequest getBonus();
ServerRequest unregister();

}  // namespace veloria::api
