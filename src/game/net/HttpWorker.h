#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>

#include "game/net/HttpPackets.h"

namespace veloria {

/// The thread that carries out transfers, one at a time and in order. It sees packets and nothing else of the game.
/// Destroying it aborts the transfer under way, drops the rest and ends the thread.
class HttpWorker {
public:
    HttpWorker();

    void push(HttpRequestPacketNew request);
    /// The oldest response that has not been taken yet.
    std::optional<HttpResponsePacketNew> takeResponse();
    /// Blocks until takeResponse() has something to give. A request must be outstanding.
    void awaitResponse();

private:
    void work(std::stop_token stop);

    std::mutex mutex;
    std::condition_variable_any changed;
    std::queue<HttpRequestPacketNew> requests;
    std::queue<HttpResponsePacketNew> responses;
    std::jthread thread;  // last, so that it ends before the queues go
};

}  // namespace veloria
