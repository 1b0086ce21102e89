/*
 * Runs transfers on its own thread between two queues, both guarded by one mutex. push() fills the
 * request queue, work() carries out one request at a time, and takeResponse() empties the response
 * queue without blocking.
 */
#include "game/net/HttpWorker.h"

#include "game/net/HttpTransfer.h"

namespace veloria {

HttpWorker::HttpWorker() : thread([this](std::stop_token stop) { work(std::move(stop)); }) {}

void HttpWorker::push(HttpRequestPacketNew request) {
    const std::lock_guard lock(mutex);
    requests.push(std::move(request));
    // One condition variable serves both the worker and awaitResponse(), so all waiters are woken
    // and each checks its own queue.
    changed.notify_all();
}

std::optional<HttpResponsePacketNew> HttpWorker::takeResponse() {
    const std::lock_guard lock(mutex);
    if (responses.empty()) return std::nullopt;
    HttpResponsePacketNew response = std::move(responses.front());
    responses.pop();
    return response;
}

void HttpWorker::awaitResponse() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !responses.empty(); });
}

void HttpWorker::work(std::stop_token stop) {
    std::unique_lock lock(mutex);
    // On a stop the wait still returns true if requests are queued; the second test is what drops
    // them.
    while (changed.wait(lock, stop, [this] { return !requests.empty(); }) && !stop.stop_requested()) {
        HttpRequestPacketNew request = std::move(requests.front());
        requests.pop();
        // The lock is released during the transfer, so that push() and takeResponse() do not block
        // for its whole length.
        lock.unlock();
        HttpResponsePacketNew response = performTransfer(std::move(request), stop);
        lock.lock();
        responses.push(std::move(response));
        changed.notify_all();
    }
}

}  // namespace veloria
