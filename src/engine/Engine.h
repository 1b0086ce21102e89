#pragma once

// What nearly every screen needs. Table views, text boxes, progress bars and waves are included by their users.

#include "engine/action/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Notifications.h"
#include "engine/core/Random.h"
#include "engine/effect/ParticleSystem.h"
#include "engine/effect/Skeleton.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
