/*
 * Reads and writes whole files as raw bytes and lists folders in a fixed order.
 */
#include "baker/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace baker {

std::string readFile(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const Path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    // Without the flush, an error on the last buffered bytes would pass unnoticed in the
    // destructor.
    if (!(out << bytes << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

std::vector<Path> listFiles(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    if (!is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    // Directory iteration has no defined order, so equal folders could otherwise list differently.
    std::ranges::sort(files);
    return files;
}

}  // namespace baker
