#pragma once

#include <filesystem>

namespace desktop {

/// In the data folder: the game's stores and downloads, the local server's state, and the phone's stand-in id.
inline constexpr const char* kGameFolder = "game";
inline constexpr const char* kServerFolder = "server";
inline constexpr const char* kDeviceIdFile = "device-id";

/// Makes the data folder and the game's folder in it, if missing, and leaves them to their owner alone: the folder,
/// the game's and the server's folders are made 0700 and the files in them 0600, whatever modes they had before.
/// Of the data folder's own files only the device id is touched, since the player may have chosen a folder that holds
/// files of their own. Returns the game's folder. Throws std::runtime_error when the folders cannot be made private.
std::filesystem::path openDataFolder(const std::filesystem::path& folder);

}  // namespace desktop
