#include "support/engine/FileOpens.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace support {

FileOpens::FileOpens(const std::string& path) : watcher(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // The closes come between the opens, which would otherwise be folded into one while none has been read.
    EXPECT_GE(inotify_add_watch(watcher, path.c_str(), IN_OPEN | IN_CLOSE), 0) << path << ": " << std::strerror(errno);
}

FileOpens::~FileOpens() { close(watcher); }

int FileOpens::take() {
    int opens = 0;
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (ssize_t size; (size = read(watcher, buffer.data(), buffer.size())) > 0;) {
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            opens += (event->mask & IN_OPEN) != 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return opens;
}

}  // namespace support
