#pragma once

#include <filesystem>
#include <stdexcept>

namespace desktop {

/// In the data folder: the game's stores and downloads, the local server's state, the phone's stand-in id, and the
/// file that a running program holds locked.
inline constexpr const char* kGameFolder = "game";
inline constexpr const char* kServerFolder = "server";
inline constexpr const char* kDeviceIdFile = "device-id";
inline constexpr const char* kLockFile = "lock";

/// Another process holds the data folder.
struct FolderInUse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The data folder taken for one running program: two on one folder would share the stores, and each log-in would end
/// the other's session. The lock is advisory, on kLockFile, and the system lets it go when the process ends, however
/// it ends; programs that the game starts do not inherit it.
class FolderLock {
public:
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    ~FolderLock();

private:
    friend FolderLock lockDataFolder(const std::filesystem::path& folder);
    explicit FolderLock(int file) : file(file) {}

    int file;
};

/// Makes the data folder if it is missing and takes it for this process, which must come before anything in it is read
/// or written. Throws FolderInUse when another process holds it, having changed nothing in it, and std::runtime_error
/// when it cannot be locked.
FolderLock lockDataFolder(const std::filesystem::path& folder);

/// Makes the data folder and the game's folder in it, if missing, and leaves them to their owner alone: the folder,
/// the game's and the server's folders are made 0700 and the files in them 0600, whatever modes they had before.
/// Of the data folder's own files only the device id is touched, since the player may have chosen a folder that holds
/// files of their own. Returns the game's folder. Throws std::runtime_error when the folders cannot be made private.
std::filesystem::path openDataFolder(const std::filesystem::path& folder);

}  // namespace desktop
