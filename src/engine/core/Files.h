#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Where assets are found and where the game may write.
class Files {
public:
    Files(std::string assetRoot, std::string writableDirectory);

    /// A folder of the asset root that is searched before the root itself.
    void setSearchPath(std::string_view folder) { searchPath_ = folder; }
    const std::string& searchPath() const { return searchPath_; }

    /// The full path of an asset, if there is one of that name.
    std::optional<std::string> findAsset(std::string_view name) const;
    std::optional<std::string> readAsset(std::string_view name) const;

    /// The full path of `name` in the writable directory; with no name the directory, ending in a slash.
    std::string writablePath(std::string_view name = {}) const;

private:
    std::string assetRoot_;
    std::string writableDirectory_;
    std::string searchPath_;
};

Files& files();

bool fileExists(const std::string& path);
std::optional<std::string> readFile(const std::string& path);
/// Creates `path`, or empties it, as a file that its owner alone may read and write, whatever the umask; the caller
/// then opens it to write. The file is not created through a symbolic link. False when it cannot be.
bool createOwnerOnlyFile(const std::string& path);
/// The asset name of `sibling` in the folder of the asset `name`.
std::string besideAsset(std::string_view name, std::string_view sibling);

/// Says on standard error, once for each asset, that it is missing or broken. The caller goes on with a placeholder.
void reportAssetError(std::string_view name, std::string_view problem);
/// Sends those lines to `handler` instead (to standard error again if it is empty), and forgets what was reported.
void setAssetErrorHandler(std::function<void(const std::string& line)> handler);

}  // namespace engine
