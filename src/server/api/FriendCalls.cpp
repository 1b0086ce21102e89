// Friends: their numbers and scores, the hearts that go back and forth, and invitations.

#include <algorithm>
#include <cstdint>

#include "server/SampleWorld.h"
#include "server/api/Call.h"
#include "server/stages/Catalogue.h"
#include "server/stages/Stages.h"

namespace server {
namespace {

/// The game shows minutes and seconds only, so a full hour would read "00:00".
constexpr int kGiftCooldownSeconds = 3599;
// The thirtieth new invitation of a day is accepted and the next one refused.
constexpr int kInvitationsPerDay = 30;
constexpr int kMilestoneHammers = 3;

/// The sample friends whose account numbers the request lists, each once, in the order in which they first come. A
/// request can list anything as often as its body holds, so the replies built from it are bounded by who exists.
std::vector<SampleFriend> listedFriends(const Call& call) {
    std::vector<SampleFriend> friends;
    for (const std::string& account : call.fields.texts("channelUserIds")) {
        const SampleFriend* found = friendWithAccount(account);
        // Numbers that match no sample friend are skipped without an error, so one stale entry
        // does not spoil the whole list.
        if (found && std::ranges::count(friends, found->account, &SampleFriend::account) == 0)
            friends.push_back(*found);
    }
    return friends;
}

// The game needs the player's row in the next three replies, whether or not it lists the player in its request.

Json selectAccountNumbers(Call& call) {
    const auto row = [](const std::string& userId, int account) {
        return Json::object({{"KakaoId", userId}, {"AccountSeq", digits(account)}});
    };
    const std::vector<std::string> asked = call.fields.texts("channelUserIds");
    // The player's row comes first, and the friends' rows follow.
    std::vector<Json> rows{row(call.caller.userId, call.caller.number)};
    // This walks the sample friends and not the request, so an id that is asked for twice still
    // gives one row, and the rows keep the order of sampleFriends.
    for (const SampleFriend& one : sampleFriends()) {
        const std::string userId = std::to_string(one.userId());
        if (std::ranges::count(asked, userId) > 0) rows.push_back(row(userId, one.account));
    }
    return reply().add("userData", Json::array(rows));
}

// One row of the ranking, for the player and for friends alike. The world is derived from the
// stage, so the two cannot disagree within a row.
Json rankingRow(int account, int stage, int blocked, int stars, int score) {
    return Json::object({{"AccountSeq", digits(account)},
                         {"world_open_index", digits(worldOf(stage))},
                         {"lastClearStage", digits(stage)},
                         {"selected_ch", "0"},
                         {"message_blocked_flg", digits(blocked)},
                         {"sum_star", digits(stars)},
                         {"sum_score", digits(score)}});
}

Json selectRanking(Call& call) {
    const Account& caller = call.caller;
    // Stages above kLastStage are left out here, though the sums of score and stars are not
    // limited in that way.
    const int furthest = call.database.number("SELECT MAX(stage) FROM clears WHERE account = ? AND stage <= ?",
                                              {caller.number, kLastStage});
    const int score = call.database.number("SELECT SUM(score) FROM clears WHERE account = ?", {caller.number});
    // A player who has cleared nothing yet is still shown at stage 1, so that worldOf gets a stage
    // to work with.
    std::vector<Json> rows{rankingRow(caller.number, std::max(furthest, 1), caller.messagesBlocked,
                                      call.store.totalStars(caller.number), score)};
    for (const SampleFriend& one : listedFriends(call)) {
        rows.push_back(rankingRow(one.account, one.stage, 0, one.totalStars(), one.totalScore()));
    }
    return reply().add("userData", Json::array(rows));
}

// The scores at one stage. The player's own best score is read from the clears, while the friends'
// scores come from the sample data.
Json selectStageRanking(Call& call) {
    const auto row = [](int account, int score) {
        return Json::object({{"friend_accountSeq", digits(account)}, {"score", digits(score)}});
    };
    const int stage = call.fields.number("stage_index");
    const int caller = call.caller.number;
    std::vector<Json> rows{
        row(caller, call.database.number("SELECT score FROM clears WHERE account = ? AND stage = ?", {caller, stage}))};
    for (const SampleFriend& one : listedFriends(call)) {
        // A friend without a score at this stage gets no row, unlike the player, whose row is
        // there in any case.
        if (const auto score = one.score(stage)) rows.push_back(row(one.account, *score));
    }
    return reply().add("userData", Json::array(rows));
}

// The seconds until the caller may send this friend another heart, never below 0 for a stored
// gift. The table keeps the moment of release, not the moment of sending: a gift sent at 1000 is
// released at 4599, so at 2000 the answer is 2599 and at 5000 it is 0. The two-argument MAX
// compares values within a row and is no aggregate.
int secondsUntilNextGift(Call& call, int receiver) {
    return call.database.number("SELECT MAX(released_at - ?, 0) FROM gifts WHERE account = ? AND friend = ?",
                                {call.store.now(), call.caller.number, receiver});
}

Json selectGiftCooldowns(Call& call) {
    std::vector<Json> rows;
    for (const SampleFriend& one : listedFriends(call)) {
        rows.push_back(Json::object({{"accountSeq", digits(one.account)},
                                     {"heart_release_time", digits(secondsUntilNextGift(call, one.account))}}));
    }
    return reply().add("heart_release_data", Json::array(rows));
}

// A heart sent too early is not refused: the stored moment stays as it is and the reply tells the
// time that is left. The sender's own hearts are not touched.
Json sendHeart(Call& call) {
    const SampleFriend* receiver = friendWithAccount(call.fields.text("friend_accountSeq"));
    require(receiver != nullptr, "no such friend");
    // This relies on 0 also for a friend who has had no gift yet.
    if (secondsUntilNextGift(call, receiver->account) == 0) {
        // The values go in by position: account, friend, moment of release.
        call.database.change("REPLACE INTO gifts VALUES (?, ?, ?)",
                             {call.caller.number, receiver->account, call.store.now() + kGiftCooldownSeconds});
    }
    // The clock is read once for each transaction, so right after a new gift this second look
    // gives exactly 3599.
    return reply().add("send_heart",
                       Json::record({{"sendHeartAccountSeq", digits(receiver->account)},
                                     {"release_date", digits(secondsUntilNextGift(call, receiver->account))}}));
}

// The ids listed here are what takeMail expects back as "getIndex". Mail that has been taken is no
// longer listed.
Json selectMail(Call& call) {
    std::vector<Json> rows;
    for (const auto& mail :
         call.database.rows("SELECT id, sender FROM mail WHERE account = ? AND NOT taken", {call.caller.number})) {
        rows.push_back(Json::object({{"Index", mail.text(0)}, {"sendAccountSeq", mail.text(1)}}));
    }
    return reply().add("userData", Json::array(rows));
}

Json takeMail(Call& call) {
    const int id = call.fields.number("getIndex");
    // The id comes from the request and the update below does not look at the owner, so mail of
    // another account has to be refused here.
    require(call.database.number("SELECT account FROM mail WHERE id = ?", {id}) == call.caller.number, "no such mail");
    // The heart depends on a row having changed. Taking the same mail twice therefore brings one
    // heart, and the second request still succeeds.
    if (call.database.change("UPDATE mail SET taken = 1 WHERE id = ? AND NOT taken", {id})) ++call.caller.hearts;
    return reply();
}

// Days are counted in Korean time, so this starts again from 0 at midnight there, while the total
// in the account keeps growing.
int invitationsToday(Call& call) {
    return call.database.number("SELECT COUNT(*) FROM invitations WHERE account = ? AND day = ?",
                                {call.caller.number, call.store.today()});
}

Json invitationCounts(Call& call) {
    return reply().add("invite", Json::record({{"totalInviteCount", digits(call.caller.invitations)},
                                               {"today_InviteCount", digits(invitationsToday(call))}}));
}

// The list holds the invitations of all days, not just today's, and is added to the same counts
// that recordInvitation replies with.
Json selectInvitations(Call& call) {
    std::vector<Json> invited;
    for (const auto& row :
         call.database.rows("SELECT user_id FROM invitations WHERE account = ?", {call.caller.number})) {
        invited.push_back(Json::object({{"kakaoIDs", row.text(0)}}));
    }
    return invitationCounts(call).add("invite_user", Json::array(invited));
}

/// The game gives itself the same.
void rewardMilestone(Player& player) {
    // The count is compared exactly, so this must run once after each single step: going from 9 to
    // 10 brings five hearts, but a jump from 9 to 11 would bring nothing.
    switch (player.invitations) {
        case 10: player.hearts += 5; break;
        case 20: player.items[0] += kMilestoneHammers; break;
        case 30: player.items[1] += kMilestoneHammers; break;
        case 40: player.crystals += 30; break;
    }
}

Json recordInvitation(Call& call) {
    Account& caller = call.caller;
    // A Kakao user id, as the game writes it. Each is kept and sent back with every count of invitations, so that one
    // as long as a body would make every later count megabytes.
    const std::string invited = call.fields.text("friend_accountSeq");
    require(numberWritten<std::int64_t>(invited).has_value(), "no such person");
    // If the row is ignored because it is already there, the count, the hearts and the milestone
    // are all left alone, and the reply still gives the counts.
    if (call.database.change("INSERT OR IGNORE INTO invitations VALUES (?, ?, ?)",
                             {caller.number, invited, call.store.today()})) {
        // The new row is already counted here. With 29 earlier rows today the count is 30 and
        // passes; with 30 it is 31, and the refusal takes the inserted row back with the rest of
        // the transaction.
        require(invitationsToday(call) <= kInvitationsPerDay, "too many invitations today");
        ++caller.invitations;
        // This comes on top of the milestone, so a tenth invitation with the flag set brings six
        // hearts in all.
        if (call.fields.number("gift_flg") != 0) ++caller.hearts;
        rewardMilestone(caller);
    }
    return invitationCounts(call);
}

// No carriage is given, so each route takes the default, Session, and its handler can rely on an
// authenticated caller.
constexpr Route kRoutes[] = {
    {"/api/_select_friend_accountseq.php", "AccountSeq", selectAccountNumbers},
    {"/api/_ranking.php", "Ranking", selectRanking},
    {"/api/_select_friend_stage_ranking.php", "FriendRankingStage", selectStageRanking},
    {"/api/_select_friend_heart_release_time.php", "Heart", selectGiftCooldowns},
    {"/api/_heart_send_data.php", "heart_send_data", sendHeart},
    {"/api/_select_mail_box_heart.php", "mailBox", selectMail},
    {"/api/_heart_get_data.php", "heart_get", takeMail},
    {"/api/_invite_total_count.php", "invite_total_data", selectInvitations},
    {"/api/_invite_send_data.php", "invite_send_data", recordInvitation},
};

}  // namespace

std::span<const Route> friendRoutes() { return kRoutes; }

}  // namespace server
