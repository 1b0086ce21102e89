#include <fmt/core.h>

#include "server/Client.h"

namespace server {
namespace {

class Friends : public ServerTest {
protected:
    /// The first friend, who stands on stage 3, as the game finds them out.
    std::string firstFriend() const {
        const Parsed reply =
            call("_select_friend_accountseq", "AccountSeq",
                 fmt::format(R"("channelUserIds":[ "{}","5" ])", server->samplePeople().appFriends[0].userId));
        EXPECT_EQ(reply.size("/userData"), 2);
        EXPECT_EQ(reply.text("/userData/0/KakaoId"), guest);
        return reply.text("/userData/1/AccountSeq");
    }

    std::string friendList() const { return fmt::format(R"("channelUserIds":["{}","0"])", firstFriend()); }

    Parsed invite(int person) const {
        return call("_invite_send_data", "invite_send_data",
                    fmt::format(R"("friend_accountSeq":"{}", "gift_flg":"1")", person));
    }
};

TEST_F(Friends, RankingsHoldTheCallerAndTheFriendsAskedFor) {
    play(2, 3, 700);
    const Parsed ranking = call("_ranking", "Ranking", friendList());
    ASSERT_EQ(ranking.size("/userData"), 2);
    EXPECT_EQ(ranking.text("/userData/0/AccountSeq"), session.account);
    EXPECT_EQ(ranking.text("/userData/0/sum_star"), "3");
    EXPECT_EQ(ranking.text("/userData/0/lastClearStage"), "2");
    EXPECT_NE(ranking.text("/userData/1/sum_score"), "0");

    // The game itself adds a row for a friend who stands on the stage.
    for (const auto& [stage, rows, own] : {std::tuple{2, 2, "700"}, {3, 1, "0"}}) {
        const Parsed scores = call("_select_friend_stage_ranking", "FriendRankingStage",
                                   fmt::format(R"("stage_index":"{}", {})", stage, friendList()));
        EXPECT_EQ(scores.size("/userData"), rows);
        EXPECT_EQ(scores.text("/userData/0/score"), own);
    }
}

TEST_F(Friends, AFriendListedAgainOrNobodyListedAddsNoRow) {
    const std::string first = std::to_string(server->samplePeople().appFriends[0].userId);
    const std::string second = std::to_string(server->samplePeople().appFriends[1].userId);
    const std::string accounts = fmt::format(R"("stage_index":"1", "channelUserIds":["102","101","102","0","0101",)"
                                             R"("999","{}","101","{}"])",
                                             session.account, first);
    const struct {
        const char* name;
        const char* wrapper;
        std::string fields;
        const char* rows;
        const char* account;
        std::vector<std::string> expected;
    } lists[] = {
        {"_ranking", "Ranking", accounts, "/userData", "/AccountSeq", {session.account, "102", "101"}},
        {"_select_friend_stage_ranking",
         "FriendRankingStage",
         accounts,
         "/userData",
         "/friend_accountSeq",
         {session.account, "102", "101"}},
        {"_select_friend_heart_release_time", "Heart", accounts, "/heart_release_data", "/accountSeq", {"102", "101"}},
        {"_select_friend_accountseq",
         "AccountSeq",
         fmt::format(R"("channelUserIds":["{0}","{1}","{0}","5","101","{1}"])", first, second),
         "/userData",
         "/AccountSeq",
         {session.account, "101", "102"}},
    };
    for (const auto& [name, wrapper, fields, rows, account, expected] : lists) {
        const Parsed reply = call(name, wrapper, fields);
        std::vector<std::string> listed;
        for (int row = 0; row < reply.size(rows); ++row)
            listed.push_back(reply.text(fmt::format("{}/{}{}", rows, row, account)));
        EXPECT_EQ(listed, expected) << name;
    }
}

TEST_F(Friends, AnInvitationNamesAUserAsTheGameWritesOne) {
    const auto invite = [&](const std::string& person) {
        return call("_invite_send_data", "invite_send_data",
                    fmt::format(R"("friend_accountSeq":"{}", "gift_flg":"1")", person))
            .code();
    };
    for (const std::string& person :
         {std::string(40'000, '7'), std::string(""), std::string("abc"), std::string("0101"), std::string("101 "),
          std::string("+101"), std::string("9223372036854775808")}) {
        EXPECT_EQ(invite(person), 1) << person.substr(0, 20);
    }
    EXPECT_EQ(call("_invite_total_count", "invite_total_data").size("/invite_user"), 0);
    EXPECT_EQ(server->player().invitations, 0);
    for (const char* person : {"88000000000001020", "9223372036854775807", "-1"}) EXPECT_EQ(invite(person), 0);
    EXPECT_EQ(call("_invite_total_count", "invite_total_data").size("/invite_user"), 3);
}

TEST_F(Friends, AGiftStartsACooldownThatARepeatDoesNotExtend) {
    const auto give = [&] {
        return call("_heart_send_data", "heart_send_data", fmt::format(R"("friend_accountSeq":"{}")", firstFriend()))
            .text("/send_heart/0/release_date");
    };
    EXPECT_EQ(give(), "3599");
    now += 600;
    EXPECT_EQ(give(), "2999");
    for (const char* left : {"2999", "0"}) {
        const Parsed reply = call("_select_friend_heart_release_time", "Heart", friendList());
        EXPECT_EQ(reply.text("/heart_release_data/0/heart_release_time"), left);
        now += 5000;
    }
}

TEST_F(Friends, MailIsTakenOnceAndOnlyByItsOwner) {
    const auto mailbox = [&] { return call("_select_mail_box_heart", "mailBox"); };
    const int waiting = mailbox().size("/userData");
    const std::string first = fmt::format(R"("getIndex":"{}")", mailbox().text("/userData/0/Index"));
    EXPECT_EQ(mailbox().text("/userData/0/sendAccountSeq"), firstFriend());

    const std::string thief = registerGuest();
    session = logIn(thief, thief);
    EXPECT_EQ(call("_heart_get_data", "heart_get", first).code(), 1);

    session = logIn(guest, guest);
    for (int sent = 0; sent < 2; ++sent) EXPECT_EQ(call("_heart_get_data", "heart_get", first).code(), 0);
    restart();
    session = logIn(guest, guest);
    EXPECT_EQ(mailbox().size("/userData"), waiting - 1);
    EXPECT_EQ(server->player().hearts, 6);
}

TEST_F(Friends, InvitationsEarnWhatTheGameGivesItself) {
    for (int person = 1; person <= 30; ++person) invite(person);
    EXPECT_EQ(invite(30).text("/invite/0/totalInviteCount"), "30");
    EXPECT_EQ(invite(31).code(), 1);  // refused after its row was written, so this also shows the rollback
    EXPECT_EQ(call("_invite_total_count", "invite_total_data").size("/invite_user"), 30);

    now += 24 * 3600;
    for (int person = 31; person < 40; ++person) invite(person);
    EXPECT_EQ(invite(40).text("/invite/0/today_InviteCount"), "10");
    EXPECT_EQ(server->player(), (Player{.hearts = 50, .crystals = 60, .items = {6, 6, 3, 3}, .invitations = 40}));
}

}  // namespace
}  // namespace server
