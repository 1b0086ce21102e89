#pragma once

#include <functional>

namespace engine {
class Scene;
}

namespace veloria {

/// Tags of the one layer that each of the three scenes holds.
inline constexpr int kTitleLayerTag = 1;
inline constexpr int kWorldLayerTag = 2;
inline constexpr int kPlayLayerTag = 3;

/// Makes the scenes that a folder may not include: `app().scenes.world()`. Filled in game/Boot.cpp.
struct SceneFactories {
    std::function<engine::Scene*()> title;
    std::function<engine::Scene*()> world;
    std::function<engine::Scene*()> play;
};

}  // namespace veloria
