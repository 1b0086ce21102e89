#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "support/engine/TempFolder.h"

namespace support {

/// A child process, which is ended with its owner.
class Process {
public:
    explicit Process(const std::vector<std::string>& command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// Nothing while it runs; -1 if a signal ended it.
    std::optional<int> exitStatus(bool wait = false);
    /// Ends it at once, with no chance to tidy up, as a crash or a phone that reclaims it would.
    void kill();

private:
    pid_t pid = 0;
    std::optional<int> status;
};

/// An X display of its own that a test looks at and points into from outside. Points are pixels from the top left.
class VirtualScreen {
public:
    /// Also makes it the DISPLAY of the processes that are started from now on.
    VirtualScreen(int width, int height);

    engine::Image look() const;
    /// Puts the mouse button down at the first point and lifts it at the last.
    static void stroke(const std::vector<engine::Vec2>& points);
    static void pressEscape();

private:
    int width, height;
    TempFolder folder;
    Process server;
};

}  // namespace support
