#include "game/net/DownloadedFile.h"

#include "engine/core/Files.h"
#include "game/app/StoreFiles.h"
#include "game/app/Text.h"

namespace veloria {
namespace {

/// The name comes from a peer, and the folder also holds the player's stores and, behind a dot, the scratch files.
bool isSafeFileName(const std::string& name) {
    return !name.empty() && !name.starts_with('.') && name.find('\0') == name.npos && !isStoreFileName(name);
}

}  // namespace

DownloadedFile::DownloadedFile(const std::filesystem::path& folder, std::string_view url, Writer writer)
    : scratch(folder / (writer == Writer::Queue ? ".download" : ".picture")) {
    const std::string name = returnUrlFileName(url);
    if (!isSafeFileName(name)) return;
    target = folder / name;
    // What lands beside the stores is the owner's alone, as they are.
    if (engine::createOwnerOnlyFile(scratch.string())) stream.open(scratch, std::ios::binary);
}

DownloadedFile::~DownloadedFile() {
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
}

bool DownloadedFile::keep() {
    stream.close();
    if (!stream) return false;
    std::error_code error;
    std::filesystem::rename(scratch, target, error);
    return !error;
}

}  // namespace veloria
