/*
 * Runs small hand-written replies through the startup readers and checks what they leave in a
 * GameState. Some tests pass one state through several readers in turn, where a later reader needs
 * what an earlier one stored. Good entries are mixed with broken ones, such as missing members,
 * wrong types and indexes outside a table, and the expected state shows that the broken ones leave
 * no trace.
 */
#include "game/title/StartupReplies.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "game/app/Cipher.h"

namespace veloria {
namespace {

using namespace testing;
using enum StageState;

Json json(std::string_view text) { return Json::parse(text).value(); }

GameState withCleared(const std::vector<int>& stages) {
    // Being there even when no stage is cleared, this element lets each object below start with a
    // comma, and it gives every call a row that readProgress has to pass over.
    std::string list = "7";  // not an object
    for (const int stage : stages) {
        list += fmt::format(R"(,{{"_clearStageIndex":"{}","_star":"2","_score":"700","_crown":"1"}})", stage);
    }
    GameState state;
    readProgress(json(R"({"userDataClearStage":[)" + list + "]}"), state);
    return state;
}

/// A digit per row: 0 locked, 1 open, 2 cleared.
std::string statesOf(const auto& table, int first, int count) {
    std::string digits;
    for (int row = first; row < first + count; ++row) digits += std::to_string(static_cast<int>(table.at(row).state));
    return digits;
}

// Stages open in groups of five: with 1 to 5 cleared, 6 to 10 open and the group becomes 2. With 2
// and 7 cleared, group 1 is still unfinished, so 6 stays locked although 7 keeps its clear.
TEST(StartupReplies, OpensTheFirstUnfinishedGroup) {
    const struct {
        std::vector<int> cleared;
        const char* states;
        int group;
    } cases[] = {
        {{}, "011111000000", 1},
        {{1, 2, 3, 4, 5}, "022222111110", 2},
        {{2, 7}, "012111020000", 1},
        {{-1, 1999, 2000}, "011111000000", 1},
    };
    for (const auto& [cleared, states, group] : cases) {
        const GameState state = withCleared(cleared);
        EXPECT_EQ(statesOf(state.stages, 0, 12), states);
        EXPECT_EQ(state.monsterGroup, group);
        EXPECT_EQ(state.monsterTargetGroup, group);
    }
}

// Stage 1003 is also row 1003 - 1000 = 3 of the special table. Locked rows are counted over the
// whole table, so a row opened by mistake beyond the 30 spelled out would show too.
TEST(StartupReplies, ASpecialClearMarksBothTables) {
    const GameState state = withCleared({1003, 1250});
    EXPECT_THAT(state.stages[1003], FieldsAre(Cleared, 2, 700, 1));
    EXPECT_THAT(state.specialStages[3], FieldsAre(Cleared, 2, 700));
    EXPECT_EQ(state.stages[1250].state, Cleared);
    EXPECT_EQ(statesOf(state.specialStages, 0, 30), "111210000011111100001110000000");
    EXPECT_EQ(std::ranges::count(state.specialStages, Locked, &SpecialStageState::state), 250 - 68);
}

// The selection is set before the read, because readProgress marks the selected row from it. Index
// 3 lies past the three rows; neither it, -1 nor an entry without an index may mark a row, not
// even row 0.
TEST(StartupReplies, MarksOwnedAndSelectedCharacters) {
    GameState state;
    state.selectedCharacter = 1;
    readProgress(json(R"({"isNewDay":5,"userData":[{"_tutorial":"3"}],
                          "userDataCh":[{"_chIndex":"2"},{"_chIndex":"3"},{"_chIndex":"-1"},{}]})"),
                 state);
    EXPECT_THAT(state.characters,
                ElementsAre(FieldsAre(0, false, false), FieldsAre(1, false, true), FieldsAre(2, true, false)));
    EXPECT_TRUE(state.isNewDay);
    EXPECT_EQ(state.tutorialIndex, 3);
}

TEST(StartupReplies, TakesASessionOnlyWhenAllOfItIsUsable) {
    const std::string key = '"' + base64_encode("sixteen letters!") + '"';
    const std::array<std::string, 4> good{R"("77")", R"("12")", key, key};
    const auto reply = [](const std::array<std::string, 4>& members) {
        return json(
            fmt::format(R"({{"sectionToken":{},"NewaccountSeq":{},"cryptoKey":{},"initialVector":{},"domain":5}})",
                        members[0], members[1], members[2], members[3]));
    };
    // One state takes all twelve refused replies, four members with three bad values each, so
    // anything stored before a refusal would still be there in the check after the loops.
    GameState state;
    state.apiHost = "kept";
    for (std::size_t member = 0; member < good.size(); ++member) {
        for (const auto bad : {"null", R"("")", R"("1, \"admin\":1")"}) {
            auto members = good;
            members[member] = bad;
            EXPECT_FALSE(readSession(reply(members), state)) << member << bad;
        }
    }
    EXPECT_EQ(state.sessionToken + state.accountSeq + state.cipherKey, "");

    EXPECT_TRUE(readSession(reply(good), state));
    EXPECT_EQ(state.sessionToken, "77");
    EXPECT_EQ(state.accountSeq, "12");
    EXPECT_EQ(state.apiHost, "kept");
}

// Accounts are read first, because the ranking finds friends by account number and the first row
// gets its number there. Rows 1 and 3 then share account 10: the ranking fills the first of them,
// while the heart time reaches both.
TEST(StartupReplies, FillsTheFirstMatchingFriendButCoolsDownAll) {
    GameState state;
    state.friends = {{.userId = "1"}, {.userId = "1"}, {.userId = "2", .accountSeq = "10"}};
    readFriendAccounts(json(R"({"userData":[{"KakaoId":"1","AccountSeq":"10"},{"KakaoId":"9","AccountSeq":"90"}]})"),
                       state);
    readRanking(json(R"({"userData":[{"AccountSeq":"10","sum_star":"44","lastClearStage":null}]})"), state);
    readHeartReleaseTimes(json(R"({"heart_release_data":[{"accountSeq":"10","heart_release_time":"60"}]})"), state);
    readMailBox(json(R"({"userData":[{"sendAccountSeq":"10"},{"sendAccountSeq":"90"},{"sendAccountSeq":"10"},{}]})"),
                state);

    std::vector<std::string> rows;
    for (const FriendRecord& row : state.friends) {
        rows.push_back(fmt::format("{} {} {} {}", row.accountSeq, row.sumStar, row.lastClearStage, row.heartCooldown));
    }
    EXPECT_THAT(rows, ElementsAre("10 44 1 60", "0 0 1 0", "10 0 1 60"));
    EXPECT_EQ(state.mailHeartCount, 2);
}

TEST(StartupReplies, TakesKakaosPeopleWithTheirDefaults) {
    GameState state;
    EXPECT_FALSE(addLocalUser("not JSON", state));
    EXPECT_TRUE(addLocalUser(R"({"user_id":88000000000123,"message_blocked":"1"})", state));
    // One call adds one friend: of these two entries, the second ends up behind the local user,
    // who holds the first place in the list.
    addAppFriend(base64_encode(R"([{"user_id":1},{"user_id":2,"nickname":"하늘","friend_nickname":""}])"), state);
    addInvitableFriend(base64_encode(R"([{"user_id":3,"message_blocked":true,"supported_device":"1"}])"), state);
    for (const auto nobody : {"[]", "{}", "[5]", "oops"}) {
        addAppFriend(base64_encode(nobody), state);
        addInvitableFriend(base64_encode(nobody), state);
    }

    EXPECT_EQ(state.userId, "88000000000123");
    EXPECT_EQ(state.nickname, "벨로리아");
    EXPECT_TRUE(state.messageBlocked);
    ASSERT_EQ(state.friends.size(), 2u);
    EXPECT_EQ(state.friends[0].userId, state.userId);
    EXPECT_EQ(state.friends[1].userId, "2");
    EXPECT_EQ(state.friends[1].nickname, "하늘");
    EXPECT_EQ(state.friends[1].friendNickname, "벨로리아");
    EXPECT_THAT(state.invitableFriends, ElementsAre(FieldsAre("3", "벨로리아", "0", "벨로리아", true, "0", true)));
}

}  // namespace
}  // namespace veloria
