#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace veloria {

/// A download on its way into a folder, under the last segment of its URL. Whoever finds the file takes it for
/// whole, so it gets that name only from keep(); otherwise nothing of it stays.
class DownloadedFile {
public:
    /// Each has a scratch file of its own, so the two may write at the same time.
    enum class Writer { Queue, MainThread };

    DownloadedFile(const std::filesystem::path& folder, std::string_view url, Writer writer);
    ~DownloadedFile();

    /// False if the name could harm a store, or if the folder cannot be written.
    bool isOpen() const { return stream.is_open(); }
    std::ostream& content() { return stream; }
    /// Whether the file now stands, whole, under its name.
    bool keep();

private:
    std::filesystem::path scratch;
    std::filesystem::path target;
    std::ofstream stream;
};

}  // namespace veloria
