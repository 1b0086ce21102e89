#pragma once

#include <memory>

#include "engine/platform/Window.h"
#include "engine/scene/Director.h"
#include "game/app/GameApp.h"

// The entry of libveloria.so: the one place that knows every scene.

namespace veloria {

/// Makes the application. It must outlive the director, and `host` must outlive it.
std::unique_ptr<GameApp> createGameApp(Installation installation, Host& host);

/// Opens a window and plays until it is closed or the game ends itself. Throws WindowError.
bool runGame(GameApp& game, WindowOptions windowOptions, const std::string& assetRoot,
             const std::string& writableDirectory);

}  // namespace veloria
