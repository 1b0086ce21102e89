#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/Gate.h"

namespace server {

struct HttpRequest {
    bool post = false;
    std::string path;
    std::string body;
    std::string host;  ///< the listener's own address
};

struct HttpReply {
    /// In place of a status: the connection breaks off in mid-reply.
    static constexpr int kBrokenOff = 0;

    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
};

/// Speaks HTTP on a free loopback port for as long as it lives, one request to a connection.
class Listener {
public:
    /// `handler` runs on the listener's threads, several at once; if it throws, the reply is HTTP 500. A client that
    /// keeps silent for `patience.silence` in the middle of its request, takes longer than `patience.request` over it
    /// or longer than `patience.reply` over reading its reply, is hung up on. A request whose head is in doubt, or that
    /// names no host, an empty one or several, is refused with HTTP 400, one that names another host than host() with
    /// HTTP 421, one sent by a web page with HTTP 403, one that asks for parts of the reply with HTTP 400, and a POST
    /// whose body is not of the game's types with HTTP 415; none of them reaches `handler`, and nor does a request
    /// whose client has gone before a worker was free for it.
    Listener(std::function<HttpReply(const HttpRequest&)> handler, Patience patience);
    ~Listener();

    int port() const;
    std::string host() const;

private:
    struct Running;
    std::unique_ptr<Running> running;
};

}  // namespace server
