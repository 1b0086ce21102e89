#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

/// A part of a texture, in fractions of its size from the top left.
struct UvRect {
    float left = 0, top = 0, right = 1, bottom = 1;

    static UvRect of(const Rect& pixels, Size texture) {
        return {pixels.minX() / texture.width, pixels.minY() / texture.height, pixels.maxX() / texture.width,
                pixels.maxY() / texture.height};
    }
};

/// What a picture from a file may be, in pixels.
struct FileLimits {
    /// One with a larger side is refused undecoded.
    int largestSide = kLargestPictureSide;
    /// One with a larger side is scaled down to it.
    int keptSide = kLargestPictureSide;

    bool operator==(const FileLimits&) const = default;
};

/// A whole image or one frame of a sheet. It keeps its texture alive, whatever the cache forgets.
struct Picture {
    Ref<Texture> texture;
    UvRect uv;
    /// In design units.
    Size size;
};

/// The caches of sheet frames and of textures, both by asset name.
class Pictures {
public:
    /// What tells one version of a file from the next without reading it.
    struct FileStamp {
        std::int64_t size;
        std::int64_t modified;  ///< in nanoseconds
        std::uint64_t inode;

        bool operator==(const FileStamp&) const = default;
    };

    /// Pixels per design unit in the pictures loaded from now on, and in text.
    void setContentScale(float scale) { contentScale_ = scale; }
    float contentScale() const { return contentScale_; }
    /// With a device, textures are uploaded as they are loaded and not on their first frame.
    void setDevice(GraphicsDevice* device) { device_ = device; }

    void loadSheet(std::string_view plist);
    /// Forgets the sheet's frames and its texture.
    void unloadSheet(std::string_view plist);
    bool hasFrame(std::string_view name) const { return frames_.contains(name); }

    /// Loads the image if it is not cached. A missing one is reported and gives the placeholder.
    Texture* texture(std::string_view name);
    void unloadTexture(std::string_view name);

    /// A PNG or JPEG outside the assets, as it is now, within `limits`; null if the file cannot be read as one. The
    /// last few dozen asked for, refused ones too, are not read again while the file stays the same, since a list asks
    /// for its pictures whenever a row comes into view.
    Texture* fileTexture(const std::string& path, FileLimits limits = {});

    /// The frame of that name, or else the image.
    Picture find(std::string_view name);
    Picture whole(Texture* texture) const;
    /// Plain white, to be tinted.
    Texture& white();
    Texture* placeholder();

private:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    struct RecentFile {
        std::string path;
        FileLimits limits;
        FileStamp stamp;
        Ref<Texture> texture;  ///< null for a file that was refused
    };

    float contentScale_ = 1;
    GraphicsDevice* device_ = nullptr;
    ByName<Ref<Texture>> textures_;
    ByName<Picture> frames_;
    ByName<std::string> sheetTextures_;
    std::deque<RecentFile> recentFiles_;
    Ref<Texture> white_;
    Ref<Texture> placeholder_;
};

Pictures& pictures();

}  // namespace engine
