/*
 * Copies Kakao's user object into the game state, with a default for each field that is missing or
 * of another type; an absent id becomes "-1".
 */
#include "game/app/KakaoProfile.h"

namespace veloria {

void readKakaoProfile(const Json& user, GameState& state) {
    state.userId = std::to_string(user["user_id"].integer64(-1));
    state.nickname = user["nickname"].text(kDefaultNickname);
    state.profileImageUrl = user["profile_image_url"].text("0");
    state.messageBlocked = user["message_blocked"].boolean();
    state.hashedTalkUserId = user["hashed_talk_user_id"].text("0");
    state.kakaoStatus = user["status"].integer();
}

}  // namespace veloria
