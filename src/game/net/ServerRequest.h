#pragma once

#include <functional>
#include <string>

#include "game/app/Json.h"

namespace engine {
class Node;
}

namespace veloria {

/// How often a failed request or download is tried again.
inline constexpr int kMaxRetries = 3;

/// Values of "resultCode" that several endpoints share.
inline constexpr int kResultMissing = -1;  ///< the reply has no integer "resultCode"
inline constexpr int kResultOk = 0;
inline constexpr int kResultFailure = 1;
inline constexpr int kResultUpdateRequired = 10;
inline constexpr int kResultDone = 300;  ///< success of purchases, gifts and the guest registration

/// One call of the API server. Endpoints.h makes them.
struct ServerRequest {
    enum class Form {
        Encoded,    ///< body and reply go through the payload cipher
        Plain,      ///< neither does, though the headers claim so
        PlainJson,  ///< neither does, under JSON headers
    };

    std::string url;
    std::string body;
    Form form = Form::Encoded;
    int maxRetries = kMaxRetries;
    bool reportsUnreadable = true;  ///< prints "Error parsing" for a reply that is not JSON
};

/// A decoded and parsed reply: `reply["userData"]`.
struct Reply : Json {
    int resultCode = kResultMissing;
    std::string received;  ///< the body as it came, still encoded
    std::string decoded;   ///< the JSON text

    /// Whether the result is one that any endpoint may give.
    bool hasCommonCode() const {
        return resultCode == kResultOk || resultCode == kResultFailure || resultCode == kResultUpdateRequired;
    }
};

/// At most one of the `on` handlers runs, on the main thread. Each may be left out.
struct ReplyHandlers {
    /// A reply that no handler below takes.
    std::function<void(const Reply&)> onReply;
    /// The reply was not JSON; "Error parsing" has been printed if the request asks for it.
    std::function<void()> onUnreadable;
    /// The error path: the resends are used up, or the reply has kResultFailure.
    std::function<void()> onGiveUp;
    /// Takes a reply with kResultFailure in place of `onGiveUp`.
    std::function<void(const Reply&)> onRefused;
    /// Counts a reply as a failed transfer.
    std::function<bool(const Reply&)> resendIf;
};

/// Queues the request, and sends it again after a failed transfer. `target` (may be null) is kept alive until the
/// handlers are done with, so they may capture it; it may have left the scene by then.
///
///     sendRequest(this, api::startPlay(stage), {.onReply = [this](const Reply& reply) { ... },
///                                               .onGiveUp = [] { post(notification::kConnect...); }});
void sendRequest(engine::Node* target, ServerRequest request, ReplyHandlers handlers = {});

}  // namespace veloria
