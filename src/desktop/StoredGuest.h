#pragma once

#include <filesystem>
#include <string>

#include "game/app/Installation.h"

namespace desktop {

/// The guest token in the game's `_guest.dat` under `gameFolder`, decoded as the game decodes it at launch: the token
/// that the game will log in with, if it holds one. Empty when the store cannot be read; otherwise whatever the store
/// holds, which need not be a token. The store is only read.
std::string storedGuestToken(const std::filesystem::path& gameFolder, const veloria::Installation& installation);

}  // namespace desktop
