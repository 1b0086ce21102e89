#pragma once

#include <string>
#include <string_view>

namespace support {

/// A fresh folder that is deleted with all that is in it.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    /// The full path of `name`; with no name the folder, ending in a slash.
    std::string path(std::string_view name = {}) const { return path_ + std::string(name); }
    /// Makes the folders on the way, too.
    void write(std::string_view name, std::string_view bytes) const;

private:
    std::string path_;
};

}  // namespace support
