#include "desktop/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kFolderMode = fs::perms::owner_all;
constexpr fs::perms kFileMode = fs::perms::owner_read | fs::perms::owner_write;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

std::string lastError() { return std::error_code(errno, std::system_category()).message(); }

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

FolderLock::FolderLock(FolderLock&& other) noexcept : file(std::exchange(other.file, -1)) {}

FolderLock::~FolderLock() {
    if (file >= 0) ::close(file);
}

/// Not through a link, which could lead the lock out of the folder. Closed on exec, or a program that the game opens,
/// such as a browser that stays, would hold the folder after the game has ended.
FolderLock lockDataFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot make " + folder.string() + ": " + error.message());

    const fs::path path = folder / kLockFile;
    FolderLock lock(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly));
    if (lock.file < 0) throw std::runtime_error("cannot open " + path.string() + ": " + lastError());
    if (::flock(lock.file, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) throw FolderInUse("another veloria is running on " + folder.string());
        throw std::runtime_error("cannot lock " + path.string() + ": " + lastError());
    }
    // A file that was there keeps its mode through open().
    if (::fchmod(lock.file, kOwnerOnly) != 0)
        throw std::runtime_error("cannot keep " + path.string() + " to its owner: " + lastError());
    return lock;
}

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
