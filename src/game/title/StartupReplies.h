#pragma once

#include <string_view>

#include "game/app/GameState.h"
#include "game/app/Json.h"

// What the replies of the start-up chain, and Kakao's answers before it, leave in the shared state. A missing or
// mistyped member keeps its default, and an index out of range changes nothing.

namespace veloria {

/// Takes account, token, host, key and IV. False, with nothing taken, when the game could not work with them.
bool readSession(const Json& reply, GameState& state);

/// Rebuilds the characters and the stage tables from a user-data reply, and opens the first unfinished group.
void readProgress(const Json& reply, GameState& state);

void readFriendAccounts(const Json& reply, GameState& state);
void readRanking(const Json& reply, GameState& state);
void readHeartReleaseTimes(const Json& reply, GameState& state);
/// Counts the waiting hearts whose senders are friends.
void readMailBox(const Json& reply, GameState& state);
/// Also asks the notice store how often each was seen.
void readNotices(const Json& reply, GameState& state);

/// Takes the player's profile from Kakao's local-user JSON and adds the player's row to the friends.
/// False, with nothing taken, when the text is not JSON.
bool addLocalUser(std::string_view userJson, GameState& state);
/// Adds the last element of a JSON array, given as Base64 text, to the friends who play or to the invitable ones.
void addAppFriend(std::string_view text, GameState& state);
void addInvitableFriend(std::string_view text, GameState& state);

}  // namespace veloria
