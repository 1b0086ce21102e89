/*
 * Sends API requests through the HTTP queue and sorts each outcome to a handler. send() queues a
 * copy of the exchange, complete() receives the response, and a failed transfer goes through
 * resendOrGiveUp() back to send(). The retry count travels in the copy, so no state is shared
 * between requests.
 */
#include "game/net/ServerRequest.h"

#include "game/app/GameApp.h"
#include "game/net/NewHttpRequest.h"

namespace veloria {
namespace {

/// One request on its way, with all that a resend needs.
struct Exchange {
    Node* target;  ///< the queue keeps it alive for as long as it holds the exchange
    ServerRequest request;
    ReplyHandlers handlers;
    int retryCount = 0;

    bool encoded() const { return request.form == ServerRequest::Form::Encoded; }
};

std::vector<std::string> headersFor(ServerRequest::Form form) {
    const std::string type = form == ServerRequest::Form::PlainJson ? "application/json" : "application/cipher";
    // The server expects the blank before the colon.
    return {"AppOs: ANDROID", "AppVersion : " + std::string(kAppVersion), "Content-Type: " + type, "Accept: " + type};
}

void callIfSet(const auto& handler, const auto&... arguments) {
    // Calling an empty std::function would throw.
    if (handler) handler(arguments...);
}

void send(const Exchange& exchange);

void resendOrGiveUp(Exchange exchange) {
    // With maxRetries 3 a request goes out four times at most: once, then three resends. With 0
    // the first failure gives up.
    if (++exchange.retryCount > exchange.request.maxRetries) return callIfSet(exchange.handlers.onGiveUp);
    send(exchange);
}

void complete(const Exchange& exchange, const HttpResponsePacketNew& response) {
    if (!response.succeed) return resendOrGiveUp(exchange);

    const ReplyHandlers& handlers = exchange.handlers;
    std::string text = exchange.encoded() ? app().veloriaDecode(response.responseData) : response.responseData;
    const std::optional<Json> json = exchange.request.reportsUnreadable ? parseOrReport(text) : Json::parse(text);
    // Text that is not JSON is not resent, unlike a failed transfer.
    if (!json) return callIfSet(handlers.onUnreadable);

    const Reply reply{*json, (*json)["resultCode"].integer(kResultMissing), response.responseData, std::move(text)};
    // Asked before the result code is looked at, so it can also claim a reply with kResultFailure.
    if (handlers.resendIf && handlers.resendIf(reply)) return resendOrGiveUp(exchange);
    if (reply.resultCode == kResultFailure && handlers.onRefused) return handlers.onRefused(reply);
    // If neither onRefused nor onGiveUp is set, a reply with kResultFailure falls through to
    // onReply.
    if (reply.resultCode == kResultFailure && handlers.onGiveUp) return handlers.onGiveUp();
    callIfSet(handlers.onReply, reply);
}

void send(const Exchange& exchange) {
    const ServerRequest& request = exchange.request;
    // The exchange keeps the plain body, which is encoded afresh for each send; a resend never
    // encodes it twice.
    NewHttpRequest::sharedHttpRequest_new().addPostTask_new(
        headersFor(request.form), request.url, exchange.encoded() ? app().veloriaEncode(request.body) : request.body,
        exchange.target, [exchange](const HttpResponsePacketNew& response) { complete(exchange, response); });
}

}  // namespace

void sendRequest(Node* target, ServerRequest request, ReplyHandlers handlers) {
    send({target, std::move(request), std::move(handlers)});
}

}  // namespace veloria
