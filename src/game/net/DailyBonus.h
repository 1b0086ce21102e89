#pragma once

namespace engine {
class Node;
}

namespace veloria {

/// Grants the day's crystal, clears `isNewDay` and shows the banner on a scene's layer, at once or after 1.8 s.
void showDayCrystalBonus(engine::Node* layer, bool delayed);

enum class ResumedScene { WorldMap, Play };

/// What a scene does on "resumeGameCall": refreshes the Kakao profile and the user data, and grants the daily
/// crystal when a new day has begun. A failure is silent.
void reloadKakaoUserData(engine::Node* layer, ResumedScene scene);

}  // namespace veloria
