// Logging in, the player's data, the settings and withdrawal.

#include <fmt/core.h>

#include "server/SampleWorld.h"
#include "server/api/Call.h"
#include "server/content/Content.h"

namespace server {
namespace {

// Draws tokens until one is new: the insert changes no row if the token is already taken, and the
// loop then tries again.
Json registerGuest(Call& call) {
    int token = 0;
    do {
        token = randomToken();
    } while (!call.database.change("INSERT OR IGNORE INTO guests VALUES (?)", {std::to_string(token)}));
    return reply(kDone).add("guestToken", token);
}

/// A guest's token is name and password in one.
bool admits(Call& call, const std::string& userId, const std::string& accessToken) {
    // The local user is decided here either way and does not fall through to the guests.
    if (userId == std::to_string(kLocalUserId)) return accessToken == call.store.secret(Secret::KakaoAccessToken);
    // A guest has to send the same text twice, and it must also be a token that registerGuest has
    // stored.
    return accessToken == userId && call.database.row("SELECT 1 FROM guests WHERE token = ?", {userId});
}

Json startSession(Call& call) {
    const std::string userId = call.fields.text("KakaoUserId");
    require(admits(call, userId, call.fields.text("channelAccessToken")), "unknown user");
    // The caller had number 0 until now. Filling it in makes carryOut save the account with its
    // new token once this returns.
    call.caller = call.store.accountOf(userId);
    // An account holds one token, so requests that carry the token of an earlier session are
    // refused from here on.
    call.caller.sessionToken = randomToken();
    call.store.lastUserId = userId;
    // The reply travels in the clear and brings the key and vector for the session's encrypted
    // requests, along with the account number and token that authenticate compares.
    return reply()
        .add("resultMessage", "ok")
        .add("blacklist_flg", 0)
        .add("sectionToken", digits(call.caller.sessionToken))
        .add("NewaccountSeq", digits(call.caller.number))
        .add("domain", call.host)
        .add("cryptoKey", call.store.secret(Secret::SessionKey))
        .add("initialVector", call.store.secret(Secret::SessionIv));
}

// The player as the game reads it at login. The coins and the selected character are fixed at 0.
Json userData(const Player& player, int totalStars) {
    Json data = Json::object({{"_world_open_index", digits(player.world)},
                              {"_level", digits(player.stage)},
                              {"_review", digits(player.review)},
                              {"_heartSlot0", digits(player.hearts)},
                              {"_heartSlotBuffer", digits(player.heartTimer)},
                              {"_coin", "0"},
                              {"_star", digits(player.crystals)},
                              {"_selected_ch", "0"},
                              {"_message_blocked_flg", digits(player.messagesBlocked)},
                              {"totalStar", digits(totalStars)},
                              {"_invite_count", digits(player.invitations)},
                              {"_tutorial", digits(player.tutorial)}});
    // All hearts are told in slot 0, so slots 1 to 4 go out as 0.
    for (int slot = 1; slot < kFullHearts; ++slot) data.add(fmt::format("_heartSlot{}", slot), "0");
    int item = 0;
    // The names follow the order of the array, so items[0] becomes "_item0"; reordering the items
    // would change what the game is told.
    for (const int count : player.items) data.add(fmt::format("_item{}", item++), digits(count));
    return data;
}

Json clearedStages(Call& call) {
    std::vector<Json> clears;
    for (const auto& row : call.database.rows("SELECT stage, stars, score FROM clears WHERE account = ? ORDER BY stage",
                                              {call.caller.number})) {
        clears.push_back(Json::object(
            {{"_clearStageIndex", row.text(0)}, {"_star", row.text(1)}, {"_score", row.text(2)}, {"_crown", "0"}}));
    }
    return Json::array(clears);
}

Json selectUserData(Call& call) {
    Account& caller = call.caller;
    // Days are compared, not hours, so further logins on the same day bring nothing. Missed days
    // are not made up for: with a last day of 100 and today at 103, one crystal is given.
    const bool newDay = call.store.today() > caller.lastDay;
    // The game adds the day's crystal to what it is told, so it is told the count from before it.
    const Json data = userData(caller, call.store.totalStars(caller.number));
    // With 7 crystals on a new day the reply says 7 and the account keeps 8, which is also what
    // the game arrives at.
    if (newDay) {
        caller.lastDay = call.store.today();
        ++caller.crystals;
    }
    return reply()
        .add("resultMessage", "ok")
        .add("isNewDay", newDay ? 1 : 0)
        .add("userData", Json::array({data}))
        .add("userDataCh", Json::record({{"_chIndex", "0"}}))
        .add("userDataClearStage", clearedStages(call));
}

Json selectResourceData(Call& call) {
    // The game caches the reply still encrypted, so a copy is only current under the key that it came with.
    const std::string hash = sign(call.store.secret(Secret::SessionKey), "resources");
    // The signature depends on the key alone, as the signed text is fixed. A game that sends it
    // back gets only the code and keeps its copy; after the key is renewed the hash differs and
    // the table is sent again.
    if (call.fields.text("hash") == hash) return reply(kDone);
    return reply()
        .add("hash", hash)
        .add("resourceItem",
             Json::record({{"index", "0"}, {"name", "오를렌"}, {"coin", "0"}, {"cash", "0"}, {"lock_stage", "0"}}));
}

// Runs without a session, so the caller is empty here. The reply holds the notices alone, without
// a result code.
Json selectNotices(Call& call) {
    std::vector<Json> list;
    for (const Notice& notice : notices()) {
        list.push_back(Json::object(
            {{"sequenceNo", notice.number}, {"title", notice.title}, {"content", noticeUrl(call.host, notice)}}));
    }
    return Json::object({{"notices", Json::array(list)}});
}

Json changeTutorial(Call& call) {
    // Unlike the other handlers that set the step, this one can also lower it. A negative value is
    // refused, and the change is dropped with the refusal.
    call.caller.tutorial = call.fields.number("index");
    require(call.caller.tutorial >= 0, "no such tutorial step");
    return reply();
}

Json changeMessageBlock(Call& call) {
    // Any number other than 0 counts as blocked.
    call.caller.messagesBlocked = call.fields.number("message_blocked") != 0;
    return reply().add("message_blocked", Json::record({{"message_blocked", digits(call.caller.messagesBlocked)}}));
}

/// The account loses its owner and is never read again; its number and its receipts stay spent.
Json withdraw(Call& call) {
    // The caller in memory still holds the old user id. It is left unchanged so that carryOut does
    // not save it after this statement.
    call.database.change("UPDATE accounts SET user_id = NULL WHERE number = ?", {call.caller.number});
    return reply();
}

// The first three routes serve a game that has no session yet, so their handlers start with an
// empty caller. The others default to Session and get an authenticated one.
constexpr Route kRoutes[] = {
    {"/ssl/api/_guest.php", "KakaoUserId", registerGuest, Carriage::Installation},
    {"/ssl/api/_sectionStartNew.php", nullptr, startSession, Carriage::Plain},
    {"/ssl/api/_select_notice.php", nullptr, selectNotices, Carriage::Form},
    {"/api/_selectUserDataNew.php", "selectUserData", selectUserData},
    {"/api/_selectResourceData.php", "selectResourceData", selectResourceData},
    {"/api/_changeTutorial.php", "changeTutorial", changeTutorial},
    {"/api/_change_message_blocked.php", "message_blocked", changeMessageBlock},
    {"/api/_unregister.php", "unregister", withdraw},
};

}  // namespace

std::span<const Route> sessionRoutes() { return kRoutes; }

}  // namespace server
