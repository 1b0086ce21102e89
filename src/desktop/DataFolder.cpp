#include "desktop/DataFolder.h"

#include <stdexcept>

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kFolderMode = fs::perms::owner_all;
constexpr fs::perms kFileMode = fs::perms::owner_read | fs::perms::owner_write;

/// The guest token, the session token and unsettled receipts lie in these, readable by anyone who can read the files.
void restrict(const fs::path& path, fs::perms mode) {
    std::error_code error;
    fs::permissions(path, mode, error);
    if (error) throw std::runtime_error("cannot keep " + path.string() + " to its owner: " + error.message());
}

/// A link is left alone: it may lead out of the folder, and what it leads to is not ours to change.
void restrictFiles(const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && !entry.is_symlink(error)) restrict(entry.path(), kFileMode);
    }
}

}  // namespace

fs::path openDataFolder(const fs::path& folder) {
    const fs::path gameFolder = folder / kGameFolder;
    std::error_code error;
    fs::create_directories(gameFolder, error);
    if (error) throw std::runtime_error("cannot make " + gameFolder.string() + ": " + error.message());

    restrict(folder, kFolderMode);
    const fs::path deviceId = folder / kDeviceIdFile;
    if (fs::is_regular_file(fs::symlink_status(deviceId, error))) restrict(deviceId, kFileMode);
    for (const fs::path& ours : {gameFolder, folder / kServerFolder}) {
        if (!fs::is_directory(fs::symlink_status(ours, error))) continue;
        restrict(ours, kFolderMode);
        restrictFiles(ours);
    }
    return gameFolder;
}

}  // namespace desktop
