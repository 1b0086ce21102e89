#include "server/Listener.h"

#include <httplib.h>

#include <algorithm>
#include <optional>

#include "server/Gate.h"

namespace server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
/// A worker waits on no client: the gate reads every request before a worker sees it, and writes every reply after.
constexpr int kWorkers = 8;
constexpr int kTooLarge = 413;

void send(const HttpReply& reply, httplib::Response& response) {
    if (reply.status == HttpReply::kBrokenOff) {
        response.set_content_provider(1, reply.contentType, [](auto, auto, httplib::DataSink&) { return false; });
        return;
    }
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
}

/// The library's own limit goes by the announced length, which a compressed body gets round.
bool readBody(const httplib::Request& request, const httplib::ContentReader& reader, std::string& body) {
    return !request.is_multipart_form_data() && reader([&](const char* data, std::size_t length) {
        return body.append(data, length).size() <= Gate::kLargestBody;
    });
}

/// Gives the library a request that the gate has read whole, and keeps the library's reply for the gate to write.
class RequestInMemory : public httplib::Stream {
public:
    RequestInMemory(const std::string& request, std::string& reply) : request(request), reply(reply) {}

    bool is_readable() const override { return unread < request.size(); }
    bool is_writable() const override { return true; }

    /// Past the bytes that the gate measured, the request has ended.
    ssize_t read(char* into, std::size_t size) override {
        const std::size_t count = std::min(size, request.size() - unread);
        std::copy_n(request.data() + unread, count, into);
        unread += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        reply.append(bytes, size);
        return static_cast<ssize_t>(size);
    }

    // Every client is on the loopback, and no handler asks which one it is.
    void get_remote_ip_and_port(std::string& ip, int&) const override { ip = kLoopback; }
    void get_local_ip_and_port(std::string& ip, int&) const override { ip = kLoopback; }
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    const std::string& request;
    std::string& reply;
    std::size_t unread = 0;
};

/// The library's request handling, without sockets of its own.
class Responder : public httplib::Server {
public:
    void answer(httplib::Stream& stream) {
        bool closed = false;
        process_request(stream, true, closed, nullptr);
    }
};

}  // namespace

struct Listener::Running {
    ~Running() {
        if (gate) gate->stop();
        stopping = true;
        workers.shutdown();
    }

    /// Renders the reply in memory, so that the worker is free as soon as the handler is done, however slowly the
    /// client reads. A request whose client has gone before a worker took it is not worked on.
    void admit(Arrival arrival) {
        workers.enqueue([this, taken = std::make_shared<Arrival>(std::move(arrival))] {
            std::string reply;
            if (!stopping && !*taken->gone) {
                RequestInMemory stream(taken->bytes, reply);
                http.answer(stream);
            }
            gate->answer(taken->ticket, std::move(reply));
        });
    }

    Responder http;
    std::atomic<bool> stopping = false;
    httplib::ThreadPool workers{kWorkers};
    std::optional<Gate> gate;  ///< opened once the handlers are in place
};

Listener::Listener(std::function<HttpReply(const HttpRequest&)> handler, Patience patience)
    : running(std::make_unique<Running>()) {
    Responder& http = running->http;
    http.set_payload_max_length(Gate::kLargestBody);
    http.Get(".*", [=, this](const httplib::Request& request, httplib::Response& response) {
        send(handler({false, request.path, {}, host()}), response);
    });
    http.Post(".*", [=, this](const httplib::Request& request, httplib::Response& response,
                              const httplib::ContentReader& reader) {
        std::string body;
        send(readBody(request, reader, body) ? handler({true, request.path, body, host()}) : HttpReply{kTooLarge},
             response);
    });
    running->gate.emplace(kLoopback, patience,
                          [running = running.get()](Arrival arrival) { running->admit(std::move(arrival)); });
    running->gate->start();  // only now, since a worker answers each request through `gate`
}

Listener::~Listener() = default;

int Listener::port() const { return running->gate->port(); }

std::string Listener::host() const { return running->gate->host(); }

}  // namespace server
