#pragma once

#include <string>

namespace support {

/// Counts the times that a file is opened, by any connection or handle, from its construction on.
class FileOpens {
public:
    explicit FileOpens(const std::string& path);
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;
    ~FileOpens();

    /// The opens since the last call.
    int take();

private:
    int watcher;
};

}  // namespace support
