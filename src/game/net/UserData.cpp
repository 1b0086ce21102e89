#include "game/net/UserData.h"

#include <span>

#include "game/app/GameApp.h"
#include "game/app/Text.h"
#include "game/net/HeartClock.h"

namespace veloria {
namespace {

constexpr std::size_t kItemsInTotals = 8;

void take(const Json& member, int& field) { field = member.number(field); }

/// Totals are integers. A text without a number would read as 0 and empty the wallet.
void takeTotal(const Json& member, int& field) {
    if (member.isInteger() || isDigits(member.text())) take(member, field);
}

/// Tables are indexed by it, so a number that is no stage of the map is not taken.
void takeStage(const Json& member, int& field) {
    if (const int stage = member.number(); isMapStage(stage)) field = stage;
}

/// Takes the members `prefix` + `firstNumber`, `prefix` + (`firstNumber` + 1) and so on.
void takeNumbered(const Json& object, const std::string& prefix, int firstNumber, std::span<int> fields) {
    for (int& field : fields) take(object[prefix + std::to_string(firstNumber++)], field);
}

}  // namespace

void readWalletTotals(const Json& list) {
    for (const Json& totals : list.objects()) readWallet(totals);
}

void readWallet(const Json& totals) {
    GameApp& game = app();
    takeTotal(totals["coin"], game.coinCount);
    takeTotal(totals["cash"], game.crystalCount);
    takeTotal(totals["heart"], game.heartCount);
    for (std::size_t item = 0; item < kItemsInTotals; ++item) {
        takeTotal(totals["item" + std::to_string(item)], game.itemCounts[item]);
    }
    if (totals["heart"].exists()) setHearts(game.heartCount);
}

void readUserData(const Json& list) {
    GameApp& game = app();
    for (const Json& user : list.objects()) {
        take(user["_world_open_index"], game.worldOpenIndex);
        takeStage(user["_level"], game.lastStage);
        take(user["_review"], game.reviewState);
        take(user["_heartSlot0"], game.heartCount);
        takeNumbered(user, "_heartSlot", 1, game.heartSlots);
        take(user["_heartSlotBuffer"], game.heartTimer);
        take(user["_coin"], game.coinCount);
        take(user["_star"], game.crystalCount);
        takeNumbered(user, "_item", 0, game.itemCounts);
        take(user["_selected_ch"], game.selectedCharacter);
        take(user["_message_blocked_flg"], game.messageBlockedFlag);
        take(user["totalStar"], game.totalStars);
        take(user["_invite_count"], game.inviteCount);
    }
}

}  // namespace veloria
