/*
 * Serves pictures by asset name from maps of frames and textures, and pictures from other files
 * from a short list of recent ones. Loading a sheet fills the frame map and caches the sheet's
 * image as an ordinary texture; a lookup tries the frames first, then falls back to that texture
 * cache, which loads on a miss. Other files are matched by path, limits and stamp instead. Frames
 * take the content scale as they are loaded, so it has to be set before.
 */
#include "engine/render/Pictures.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Files.h"
#include "engine/core/Plist.h"

namespace engine {
namespace {

/// Changes whenever the file is written or replaced, short of a rewrite in place to the same size within one tick of
/// the file system's clock; a file put in place by a rename is a new one in any case.
std::optional<Pictures::FileStamp> stampOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    constexpr std::int64_t kNanoseconds = 1'000'000'000;
    return Pictures::FileStamp{static_cast<std::int64_t>(status.st_size),
                               status.st_mtim.tv_sec * kNanoseconds + status.st_mtim.tv_nsec,
                               static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

// A plist that cannot be loaded is not recorded, so the next call tries it again; one that loaded
// is skipped until it is unloaded.
void Pictures::loadSheet(std::string_view plist) {
    if (sheetTextures_.contains(plist)) return;
    const auto sheet = Plist::load(plist);
    if (!sheet) return;

    const std::string textureName = besideAsset(plist, (*sheet)["metadata"]["textureFileName"].text);
    Texture* sheetTexture = texture(textureName);
    sheetTextures_.emplace(plist, textureName);
    for (const Plist& frame : (*sheet)["frames"].entries) {
        const auto box = frame["frame"].numbers();
        if (box.size() != 4) {
            reportAssetError(plist, "no rectangle for " + frame.key);
            continue;
        }
        // At a content scale of 2, the box 64, 32, 128, 64 in a 512 x 256 texture gives a uv from
        // 0.125, 0.125 to 0.375, 0.375 and a size of 64 x 32 units.
        const Rect pixels{{box[0], box[1]}, {box[2], box[3]}};
        frames_[frame.key] = {sheetTexture, UvRect::of(pixels, sheetTexture->pixelSize()), pixels.size / contentScale_};
    }
}

void Pictures::unloadSheet(std::string_view plist) {
    const auto sheet = sheetTextures_.find(plist);
    if (sheet == sheetTextures_.end()) return;
    const std::string textureName = sheetTextures_.extract(sheet).mapped();
    // Frames are matched by the texture they share, since they do not record their plist. The
    // lookup has to come before unloadTexture: afterwards it would load the image again.
    std::erase_if(frames_, [gone = texture(textureName)](const auto& frame) { return frame.second.texture == gone; });
    unloadTexture(textureName);
}

Texture* Pictures::texture(std::string_view name) {
    if (const auto cached = textures_.find(name); cached != textures_.end()) return cached->second;

    const auto path = files().findAsset(name);
    const Ref<Texture> loaded = path ? Texture::open(*path) : nullptr;
    if (!loaded) {
        // The placeholder is not stored under the name, so a further request searches and reports
        // again.
        reportAssetError(name, path ? "not a picture" : "missing");
        return placeholder();
    }
    if (device_) loaded->upload(*device_);
    return textures_.emplace(name, loaded).first->second;
}

void Pictures::unloadTexture(std::string_view name) { textures_.erase(std::string(name)); }

Texture* Pictures::fileTexture(const std::string& path, FileLimits limits) {
    constexpr std::size_t kRecentFiles = 64;
    // Taken before the file is read: if the file changes in between, the kept stamp is the older
    // one and the next call reads it again.
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) return nullptr;
    const auto isAsked = [&](const RecentFile& file) { return file.path == path && file.limits == limits; };
    if (const auto known = std::ranges::find_if(recentFiles_, isAsked); known != recentFiles_.end()) {
        RecentFile file = std::move(*known);
        recentFiles_.erase(known);
        if (file.stamp == *stamp) {  // the most recently asked for are forgotten last
            recentFiles_.push_back(std::move(file));
            return recentFiles_.back().texture;
        }
    }

    auto image = decodeImage(readFile(path).value_or(""), limits.largestSide);
    if (recentFiles_.size() == kRecentFiles) recentFiles_.pop_front();
    // A refusal is kept too: the file would cost as much to refuse again.
    recentFiles_.push_back(
        {path, limits, *stamp, image ? make<Texture>(shrunkToFit(std::move(*image), limits.keptSide)) : nullptr});
    return recentFiles_.back().texture;
}

Picture Pictures::find(std::string_view name) {
    const auto frame = frames_.find(name);
    return frame != frames_.end() ? frame->second : whole(texture(name));
}

Picture Pictures::whole(Texture* texture) const { return {texture, {}, texture->pixelSize() / contentScale_}; }

Texture& Pictures::white() {
    if (!white_) {
        Image pixel(1, 1);
        std::ranges::fill(pixel.pixels, 255);
        white_ = make<Texture>(std::move(pixel));
    }
    return *white_;
}

Texture* Pictures::placeholder() {
    if (!placeholder_) placeholder_ = make<Texture>(placeholderImage());
    return placeholder_;
}

}  // namespace engine
