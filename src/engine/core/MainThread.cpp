/*
 * Hands tasks from any thread to the main thread through one queue under a mutex.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::mutex queueMutex;
std::vector<std::function<void()>> queue;

std::vector<std::function<void()>> takeQueue() {
    const std::scoped_lock lock(queueMutex);
    // The tasks leave with the lock released, so one that queues another while it runs, or while
    // it is destroyed, does not deadlock.
    return std::exchange(queue, {});
}

}  // namespace

void runOnMainThread(std::function<void()> task) {
    const std::scoped_lock lock(queueMutex);
    queue.push_back(std::move(task));
}

void runMainThreadTasks() {
    for (const auto& task : takeQueue()) task();
}

void discardMainThreadTasks() { takeQueue(); }

}  // namespace engine
