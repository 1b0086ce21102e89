/*
 * Copies what the game server and Kakao send at start-up into GameState, one function for each
 * kind of reply. The friends table links them: addLocalUser and addAppFriend create its rows by
 * Kakao id, and readFriendAccounts then finds those rows and writes the game's account number into
 * them. readRanking, readHeartReleaseTimes and readMailBox look friends up by that account number,
 * so run earlier they would miss rows that have not received theirs. readProgress stands apart
 * from the friends and rebuilds the character and stage tables from one reply.
 */
#include "game/title/StartupReplies.h"

#include <algorithm>

#include "game/app/Cipher.h"
#include "game/app/KakaoProfile.h"
#include "game/app/Stores.h"
#include "game/app/Text.h"

namespace veloria {
namespace {

// The last index itself, not a count: the loop below includes it and so makes three rows, 0 to 2.
constexpr int kLastCharacterIndex = 2;

// Null for an index outside the table, so an index from a reply can be passed in unchecked.
// Callers read indexes with a default of -1, which turns a missing member into null here too. The
// pointer goes stale once the table grows.
template <class Row>
Row* rowAt(std::vector<Row>& table, int index) {
    return index >= 0 && index < std::ssize(table) ? &table[index] : nullptr;
}

void rebuildCharacters(const Json& owned, GameState& state) {
    state.characters.clear();
    for (int index = 0; index <= kLastCharacterIndex; ++index) {
        // Every character gets a row whether owned or not, in index order, so that position and
        // index agree for rowAt. The selection comes from the state, not from the reply.
        state.characters.push_back({.index = index, .selected = index == state.selectedCharacter});
    }
    for (const Json& element : owned.objects()) {
        if (CharacterRecord* row = rowAt(state.characters, element["_chIndex"].number(-1))) row->owned = true;
    }
}

void resetStages(GameState& state) {
    state.stages.assign(kStageRows, {});
    // One flat table for all cards: slot s of card c is row c * kSlotsPerCard + s.
    state.specialStages.assign(kSpecialCards * kSlotsPerCard, {});
    for (int card = 0; card < kSpecialCards; ++card) {
        // Opens as many leading slots as the card has star positions; the rest keep their default
        // state. A card may not have more positions than kSlotsPerCard, or the fill would run into
        // the next card's slots.
        std::fill_n(state.specialStages.begin() + card * kSlotsPerCard, specialStarPositions(card).size(),
                    SpecialStageState{StageState::Open});
    }
}

void markCleared(const Json& clear, GameState& state) {
    const int stage = clear["_clearStageIndex"].number(-1);
    StageProgress* row = rowAt(state.stages, stage);
    if (!row) return;
    *row = {StageState::Cleared, clear["_star"].number(), clear["_score"].number(), clear["_crown"].number()};
    // Special stages are recorded twice, in the common table and in their own. Stage
    // kFirstSpecialStage becomes row 0 there, while an ordinary stage gives a negative index and
    // so no row.
    if (SpecialStageState* special = rowAt(state.specialStages, stage - kFirstSpecialStage)) {
        *special = {StageState::Cleared, row->stars, row->score};
    }
}

/// Kakao gives its flags as booleans or as "1" and "0".
bool kakaoFlag(const Json& flag) { return flag.isString() ? flag.number() != 0 : flag.boolean(); }

std::string kakaoName(const Json& name) { return name.text().empty() ? std::string(kDefaultNickname) : name.text(); }

/// Appends the friend in `text` to a table and returns the friend's object; the missing value when there is none.
template <class Row>
Json addFriend(std::string_view text, std::vector<Row>& table) {
    // Text that does not parse becomes an empty value with no objects, and so ends in the same
    // early return as an empty array.
    const std::vector<Json> list = parseOrReport(base64_decode(text)).value_or(Json()).objects();
    if (list.empty()) return {};
    const Json& person = list.back();
    // The id arrives as a number but is stored as text, the form in which readFriendAccounts
    // compares it with KakaoId. A missing id is stored as "-1".
    table.push_back({.userId = std::to_string(person["user_id"].integer64(-1)),
                     .nickname = kakaoName(person["nickname"]),
                     .profileImageUrl = person["profile_image_url"].text("0"),
                     .friendNickname = kakaoName(person["friend_nickname"]),
                     .messageBlocked = kakaoFlag(person["message_blocked"]),
                     .hashedTalkUserId = person["hashed_talk_user_id"].text("0")});
    return person;
}

}  // namespace

bool readSession(const Json& reply, GameState& state) {
    // The first two go into every request unquoted.
    const std::string token = reply["sectionToken"].text();
    const std::string account = reply["NewaccountSeq"].text();
    const std::string key = reply["cryptoKey"].text();
    const std::string iv = reply["initialVector"].text();
    // All four values are checked before the first one is stored, so a refused reply leaves an
    // earlier session whole.
    if (!isDigits(token) || !isDigits(account) || !isCipherKey(key) || !isCipherKey(iv)) return false;

    state.sessionToken = token;
    state.accountSeq = account;
    state.apiHost = reply["domain"].text(state.apiHost);
    state.cipherKey = key;
    state.cipherIv = iv;
    return true;
}

void readProgress(const Json& reply, GameState& state) {
    state.isNewDay = reply["isNewDay"].integer() != 0;
    for (const Json& user : reply["userData"].objects()) {
        state.tutorialIndex = user["_tutorial"].number(state.tutorialIndex);
    }
    rebuildCharacters(reply["userDataCh"], state);
    // Has to come before the clears are read, since it wipes both stage tables. The group is
    // opened last because the search reads the finished table.
    resetStages(state);
    for (const Json& clear : reply["userDataClearStage"].objects()) markCleared(clear, state);
    // Without an unfinished group both monster fields stay as they were.
    if (const auto group = openFirstUnfinishedGroup(state.stages))
        state.monsterTargetGroup = state.monsterGroup = *group;
}

void readFriendAccounts(const Json& reply, GameState& state) {
    for (const Json& element : reply["userData"].objects()) {
        const auto row = std::ranges::find(state.friends, element["KakaoId"].text(), &FriendRecord::userId);
        // Only the first row with this Kakao id receives the account number.
        if (row != state.friends.end()) row->accountSeq = element["AccountSeq"].text(row->accountSeq);
    }
}

void readRanking(const Json& reply, GameState& state) {
    for (const Json& element : reply["userData"].objects()) {
        FriendRecord* row = state.friendByAccount(element["AccountSeq"].text());
        if (!row) continue;
        // Each field falls back on the row's present value, so a partial reply does not wipe what
        // is already known.
        row->worldOpenIndex = element["world_open_index"].number(row->worldOpenIndex);
        row->lastClearStage = element["lastClearStage"].number(row->lastClearStage);
        row->selectedCharacter = element["selected_ch"].number(row->selectedCharacter);
        row->messageBlockedFlag = element["message_blocked_flg"].number(row->messageBlockedFlag);
        row->sumStar = element["sum_star"].number(row->sumStar);
        row->sumScore = element["sum_score"].number(row->sumScore);
    }
}

void readHeartReleaseTimes(const Json& reply, GameState& state) {
    for (const Json& element : reply["heart_release_data"].objects()) {
        const std::string account = element["accountSeq"].text();
        // Goes through the whole table instead of stopping at the first match, so rows that share
        // an account all get the new time.
        for (FriendRecord& row : state.friends) {
            if (row.accountSeq == account) row.heartCooldown = element["heart_release_time"].number(row.heartCooldown);
        }
    }
}

void readMailBox(const Json& reply, GameState& state) {
    for (const Json& mail : reply["userData"].objects()) {
        // Adds to the present count instead of replacing it, so a fresh count has to start from
        // zero.
        if (state.friendByAccount(mail["sendAccountSeq"].text())) ++state.mailHeartCount;
    }
}

void readNotices(const Json& reply, GameState& state) {
    const std::vector<Json> notices = reply["notices"].objects();
    std::vector<StoreRow> numbers;
    for (const Json& notice : notices) numbers.push_back({std::to_string(notice["sequenceNo"].integer())});
    // The statement is run with one row of parameters for each notice, and the results are read
    // back by the same position: seen[i] belongs to notices[i].
    const std::vector<std::vector<StoreRow>> seen =
        runStatements(Store::Notice, "SELECT count(*) FROM _DATA WHERE idx = ?", numbers);
    for (std::size_t i = 0; i < notices.size(); ++i) {
        const Json& notice = notices[i];
        // The count is the single column of the last result row; a query that gave no rows counts
        // as never seen.
        const int count = seen[i].empty() ? 0 : leadingNumber(seen[i].back().front());
        state.notices.push_back(
            {notice["sequenceNo"].integer(), notice["title"].text(), notice["content"].text(), count});
    }
}

bool addLocalUser(std::string_view userJson, GameState& state) {
    const std::optional<Json> user = Json::parse(userJson);
    if (!user) return false;
    // Must run before the row is added, because the row is copied from the profile fields in the
    // state and not from the JSON.
    readKakaoProfile(*user, state);
    state.messageBlocked = kakaoFlag((*user)["message_blocked"]);
    state.friends.push_back({.userId = state.userId,
                             .nickname = state.nickname,
                             .profileImageUrl = state.profileImageUrl,
                             .friendNickname = "0",
                             .messageBlocked = state.messageBlocked,
                             .hashedTalkUserId = state.hashedTalkUserId});
    return true;
}

void addAppFriend(std::string_view text, GameState& state) { addFriend(text, state.friends); }

void addInvitableFriend(std::string_view text, GameState& state) {
    const Json person = addFriend(text, state.invitableFriends);
    // back() is this friend's row only if addFriend has just appended one. When it returned the
    // missing value, the last row belongs to someone else or the table is empty.
    if (person.exists()) state.invitableFriends.back().supportedDevice = kakaoFlag(person["supported_device"]);
}

}  // namespace veloria
