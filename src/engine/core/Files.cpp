/*
 * Looks up and reads assets, builds writable paths and reports broken assets. Folders are stored
 * with a closing slash, so paths are made by plain joining. Lookups answer with an empty optional
 * and report nothing themselves; callers do so through reportAssetError(), which shares its
 * handler and its list of past lines across the program.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace engine {
namespace {

std::function<void(const std::string&)> assetErrorHandler;
std::set<std::string> reportedErrors;

std::string asFolder(std::string path) {
    // An empty path stays empty, as a slash would turn it into the root of the file system.
    if (!path.empty() && !path.ends_with('/')) path += '/';
    return path;
}

}  // namespace

Files::Files(std::string assetRoot, std::string writableDirectory)
    : assetRoot_(asFolder(std::move(assetRoot))), writableDirectory_(asFolder(std::move(writableDirectory))) {}

std::optional<std::string> Files::findAsset(std::string_view name) const {
    // With root "assets" and search path "hd", "a.png" is sought as "assets/hd/a.png", then as
    // "assets/a.png".
    for (std::string path : {assetRoot_ + asFolder(searchPath_), assetRoot_}) {
        path += name;
        if (fileExists(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> Files::readAsset(std::string_view name) const {
    const auto path = findAsset(name);
    return path ? readFile(*path) : std::nullopt;
}

std::string Files::writablePath(std::string_view name) const { return writableDirectory_ + std::string(name); }

bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> readFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that has shrunk since its size was taken fails here, while an empty file gives an
    // empty string.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size))) return {};
    return bytes;
}

bool createOwnerOnlyFile(const std::string& path) {
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    // O_NOFOLLOW makes open() fail if the last part of the path is a symbolic link.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly);
    if (file < 0) return false;
    // A file that was there keeps its mode through open().
    const bool restricted = ::fchmod(file, kOwnerOnly) == 0;
    // close() stands first so that the file is closed even when fchmod() has failed.
    return ::close(file) == 0 && restricted;
}

std::string besideAsset(std::string_view name, std::string_view sibling) {
    // Without a slash rfind() gives npos, and adding 1 wraps to 0, an empty folder.
    // "fx/fire.plist" with "spark.png" gives "fx/spark.png".
    return std::string(name.substr(0, name.rfind('/') + 1)).append(sibling);
}

void reportAssetError(std::string_view name, std::string_view problem) {
    // The whole line is the key, so a second, different problem of the same asset is still
    // reported.
    const auto [line, isNew] = reportedErrors.insert(fmt::format("asset \"{}\": {}", name, problem));
    if (!isNew) return;
    if (assetErrorHandler) return assetErrorHandler(*line);
    fmt::print(stderr, "{}\n", *line);
}

void setAssetErrorHandler(std::function<void(const std::string&)> handler) {
    assetErrorHandler = std::move(handler);
    reportedErrors.clear();
}

}  // namespace engine
