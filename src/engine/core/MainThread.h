#pragma once

#include <functional>

namespace engine {

/// Queues `task` for the start of the next frame. The one call that any thread may make.
void runOnMainThread(std::function<void()> task);

/// Runs what is queued now, in order; what those tasks queue waits for the next call.
void runMainThreadTasks();
void discardMainThreadTasks();

}  // namespace engine
