/*
 * Makes a uniquely named folder under the system's temporary directory, writes files into it by
 * relative name, and deletes the whole tree at the end.
 */
#include "support/engine/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace support {

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "veloria-test-XXXXXX") {
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
    // Added only now, since mkdtemp wants the X's at the very end.
    path_ += '/';
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = path(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace support
