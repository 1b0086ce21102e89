#pragma once

#include <map>

#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Notifications.h"
#include "engine/effect/ParticleRecipe.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"

namespace engine {

struct SkeletonData;

/// All the state of one run of the engine. Private to the engine: the game uses the accessors, such as audio().
struct Director::Services {
    explicit Services(const DirectorOptions& options) : files(options.assetRoot, options.writableDirectory) {}

    Files files;
    Audio audio;
    NotificationCenter notifications;
    Scheduler scheduler;
    Input input;
    Pictures pictures;
    Fonts fonts;
    DrawList drawList;
    std::map<std::string, ParticleRecipe, std::less<>> particleRecipes;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons;
    std::unique_ptr<HttpClient> httpClient;
};

}  // namespace engine
