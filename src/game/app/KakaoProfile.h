#pragma once

#include <string_view>

#include "game/app/GameState.h"
#include "game/app/Json.h"

namespace veloria {

/// Stands in for a name that Kakao does not give.
inline constexpr std::string_view kDefaultNickname = "벨로리아";

/// Takes the player's profile from Kakao's local-user JSON.
void readKakaoProfile(const Json& user, GameState& state);

}  // namespace veloria
