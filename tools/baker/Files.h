#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace baker {

using Path = std::filesystem::path;

/// Both throw std::runtime_error when the file cannot be read or written.
std::string readFile(const Path& file);
void writeFile(const Path& file, std::string_view bytes);

/// The files with this extension in and below `folder`, sorted; none if there is no such folder.
std::vector<Path> listFiles(const Path& folder, std::string_view extension);

}  // namespace baker
