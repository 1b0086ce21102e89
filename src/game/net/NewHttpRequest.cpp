/*
 * Pairs each request given to the worker with an entry in `waiting`, which holds its target and
 * completion. A scheduled poll takes finished responses from the worker and hands each to the
 * entry at the front. This relies on both queues having the same order and on one response per
 * request.
 */
#include "game/net/NewHttpRequest.h"

#include <cassert>

#include "engine/core/Files.h"
#include "game/net/HttpWorker.h"

namespace veloria {
namespace {

NewHttpRequest* shared = nullptr;

}  // namespace

NewHttpRequest& NewHttpRequest::sharedHttpRequest_new() {
    assert(shared);
    return *shared;
}

NewHttpRequest::NewHttpRequest() : worker(std::make_unique<HttpWorker>()) {
    assert(!shared);
    shared = this;
    pollEvery(0);
}

NewHttpRequest::~NewHttpRequest() {
    // The scheduler was given `this`, so the timer must go before the object does.
    engine::scheduler().removeTimers(this);
    shared = nullptr;
}

void NewHttpRequest::addPostTask_new(std::vector<std::string> headers, std::string url, std::string body,
                                     engine::Node* target, Completion completion) {
    add({HttpRequestPacketNew::Type::Post, std::move(headers), std::move(url), std::move(body)}, target,
        std::move(completion));
}

void NewHttpRequest::addDownloadTask_new(std::vector<std::string> urls, engine::Node* target, Completion completion,
                                         std::size_t largestFile) {
    add({.requestType = HttpRequestPacketNew::Type::Download,
         .downloadUrls = std::move(urls),
         .downloadDir = engine::files().writablePath(),
         .largestBody = largestFile},
        target, std::move(completion));
}

void NewHttpRequest::awaitResponse() {
    // With nothing outstanding the worker would wait for ever. This call runs no completion; the
    // next poll does.
    if (busy()) worker->awaitResponse();
}

void NewHttpRequest::pollEvery(float seconds) {
    engine::scheduler().schedule(this, &NewHttpRequest::httpRequestCallback_new, seconds);
}

void NewHttpRequest::add(HttpRequestPacketNew request, engine::Node* target, Completion completion) {
    // An entry is queued even for an empty completion, otherwise later responses would go to the
    // wrong asker.
    waiting.push_back({target, std::move(completion)});
    worker->push(std::move(request));
}

void NewHttpRequest::httpRequestCallback_new() {
    if (!busy()) return;
    const std::optional<HttpResponsePacketNew> response = worker->takeResponse();
    if (!response) return;
    // Responses come in request order, so this one is the oldest request's.
    const Waiting asker = std::move(waiting.front());
    // The entry is removed before its completion runs, so the completion may queue new requests
    // and busy() no longer counts this one. `asker` holds the target until the function returns.
    waiting.pop_front();
    if (asker.completion) asker.completion(*response);
}

}  // namespace veloria
