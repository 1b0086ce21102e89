#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/net/HttpPackets.h"

namespace veloria {

class HttpWorker;

/// The game's HTTP task queue. Transfers run one at a time on a worker thread; completions run on the main thread,
/// in request order, one per frame. The target (may be null) is kept alive until its completion has run.
class NewHttpRequest {
public:
    using Completion = std::function<void(const HttpResponsePacketNew&)>;

    /// The one queue. Whoever runs the game makes it after the director, so that it ends first.
    static NewHttpRequest& sharedHttpRequest_new();

    NewHttpRequest();
    /// Aborts the transfer under way. Completions that are still due never run.
    ~NewHttpRequest();

    void addPostTask_new(std::vector<std::string> headers, std::string url, std::string body, engine::Node* target,
                         Completion completion);

    /// Fetches each URL into the writable directory, under its last segment, and stops at the first that fails.
    /// A file appears only when it is whole. Names that could harm a store, schemes but http(s), and files larger
    /// than `largestFile` bytes are refused.
    void addDownloadTask_new(std::vector<std::string> urls, engine::Node* target, Completion completion,
                             std::size_t largestFile);

    /// Whether a completion is still due.
    bool busy() const { return !waiting.empty(); }
    /// Blocks until the next completion can run. A game that is stepped by hand stays repeatable this way.
    void awaitResponse();
    /// Looks for a response only that often, in game time: a slow network that is just as repeatable.
    void pollEvery(float seconds);

private:
    struct Waiting {
        engine::Ref<engine::Node> target;
        Completion completion;
    };

    void add(HttpRequestPacketNew request, engine::Node* target, Completion completion);
    void httpRequestCallback_new();

    std::deque<Waiting> waiting;  ///< never leaves the main thread
    std::unique_ptr<HttpWorker> worker;
};

}  // namespace veloria
