#include "engine/render/Pictures.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Plist.h"

namespace engine {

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
        const Rect pixels{{box[0], box[1]}, {box[2], box[3]}};
        frames_[frame.key] = {sheetTexture, UvRect::of(pixels, sheetTexture->pixelSize()), pixels.size / contentScale_};
    }
}

void Pictures::unloadSheet(std::string_view plist) {
    const auto sheet = sheetTextures_.find(plist);
    if (sheet == sheetTextures_.end()) return;
    const std::string textureName = sheetTextures_.extract(sheet).mapped();
    std::erase_if(frames_, [gone = texture(textureName)](const auto& frame) { return frame.second.texture == gone; });
    unloadTexture(textureName);
}

Texture* Pictures::texture(std::string_view name) {
    if (const auto cached = textures_.find(name); cached != textures_.end()) return cached->second;

    const auto path = files().findAsset(name);
    const Ref<Texture> loaded = path ? Texture::open(*path) : nullptr;
    if (!loaded) {
        reportAssetError(name, path ? "not a picture" : "missing");
        return placeholder();
    }
    if (device_) loaded->upload(*device_);
    return textures_.emplace(name, loaded).first->second;
}

void Pictures::unloadTexture(std::string_view name) { textures_.erase(std::string(name)); }

Texture* Pictures::fileTexture(const std::string& path) {
    constexpr std::size_t kRecentFiles = 64;
    const std::string bytes = readFile(path).value_or("");
    const std::size_t hash = std::hash<std::string>()(bytes);
    if (const auto known = std::ranges::find(recentFiles_, path, &RecentFile::path); known != recentFiles_.end()) {
        RecentFile file = std::move(*known);
        recentFiles_.erase(known);
        if (file.contentHash == hash) {  // the most recently asked for are forgotten last
            recentFiles_.push_back(std::move(file));
            return recentFiles_.back().texture;
        }
    }

    auto image = decodeImage(bytes);
    if (!image) return nullptr;
    if (recentFiles_.size() == kRecentFiles) recentFiles_.pop_front();
    recentFiles_.push_back({path, hash, make<Texture>(std::move(*image))});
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
