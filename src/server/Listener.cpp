#include "server/Listener.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <optional>

#include "server/Gate.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLoopback = "127.0.0.1";
/// Enough that the game's requests never wait for a slow reader of a reply: the gate reads every request before a
/// worker sees it, so a worker waits on nothing but writing.
constexpr int kWorkers = 8;
/// The time for a reply to leave; a slow reader gets no less, however short the patience.
constexpr std::chrono::milliseconds kLeastWritingTime{5000};
/// How often a worker held up by a slow reader looks whether the server is stopping.
constexpr std::chrono::milliseconds kWritingSlice{100};
constexpr int kBadRequest = 400;
constexpr int kMisdirected = 421;
constexpr int kTooLarge = 413;

void send(const HttpReply& reply, httplib::Response& response) {
    if (reply.status == HttpReply::kBrokenOff) {
        response.set_content_provider(1, reply.contentType, [](auto, auto, httplib::DataSink&) { return false; });
        return;
    }
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
}

/// The library's own limit goes by the announced length, which a chunked or compressed body gets round.
bool readBody(const httplib::Request& request, const httplib::ContentReader& reader, std::string& body) {
    return !request.is_multipart_form_data() && reader([&](const char* data, std::size_t length) {
        return body.append(data, length).size() <= Gate::kLargestBody;
    });
}

void describe(int fd, int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    char text[INET_ADDRSTRLEN] = {};
    if (name(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) return;
    ip = inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) ? text : "";
    port = ntohs(address.sin_port);
}

/// Gives the library a request that the gate has read whole, and the connection for the reply, which must have left by
/// `deadline`.
class ArrivalStream : public httplib::Stream {
public:
    ArrivalStream(const Arrival& arrival, Clock::time_point deadline, const std::atomic<bool>& stopping)
        : arrival(arrival), deadline(deadline), stopping(stopping) {}

    bool is_readable() const override { return unread < arrival.bytes.size(); }

    bool is_writable() const override {
        for (Clock::time_point now = Clock::now(); now < deadline && !stopping; now = Clock::now()) {
            const auto wait = std::min<Clock::duration>(deadline - now, kWritingSlice);
            pollfd watched{arrival.socket.get(), POLLOUT, 0};
            if (poll(&watched, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count())) > 0)
                return watched.revents == POLLOUT;
        }
        return false;
    }

    /// Past the bytes that came, the request has ended.
    ssize_t read(char* into, std::size_t size) override {
        const std::size_t count = std::min(size, arrival.bytes.size() - unread);
        std::copy_n(arrival.bytes.data() + unread, count, into);
        unread += count;
        return static_cast<ssize_t>(count);
    }

    /// All of it, since the library takes a short write for a failure.
    ssize_t write(const char* bytes, std::size_t size) override {
        for (std::size_t sent = 0; sent < size;) {
            if (!is_writable()) return -1;
            const ssize_t count = ::send(arrival.socket.get(), bytes + sent, size - sent, MSG_NOSIGNAL);
            if (count < 0 && errno != EAGAIN && errno != EINTR) return -1;
            sent += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        describe(arrival.socket.get(), getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        describe(arrival.socket.get(), getsockname, ip, port);
    }
    socket_t socket() const override { return arrival.socket.get(); }

private:
    const Arrival& arrival;
    std::size_t unread = 0;
    Clock::time_point deadline;
    const std::atomic<bool>& stopping;
};

/// The library's request handling, without its own accepting and reading.
class Responder : public httplib::Server {
public:
    void answer(httplib::Stream& stream) {
        bool closed = false;
        process_request(stream, true, closed, nullptr);
    }
};

/// Answers only requests that name this server: a web page that has had its own name turned to the loopback address
/// would send its own.
bool isFor(const httplib::Request& request, const std::string& host, httplib::Response& response) {
    if (request.get_header_value_count("Host") != 1) {
        response.status = kBadRequest;
    } else if (request.get_header_value("Host") != host) {
        response.status = kMisdirected;
    }
    return response.status == -1;
}

}  // namespace

struct Listener::Running {
    explicit Running(Patience patience) : writingTime(std::max(patience.silence, kLeastWritingTime)) {}

    ~Running() {
        if (gate) gate->stop();
        stopping = true;
        workers.shutdown();
    }

    void admit(Arrival arrival) {
        workers.enqueue([this, taken = std::make_shared<Arrival>(std::move(arrival))] {
            if (!stopping) {
                ArrivalStream stream(*taken, Clock::now() + writingTime, stopping);
                http.answer(stream);
            }
            taken->socket = Descriptor();  // closed before the gate lets another in
            gate->release();
        });
    }

    std::chrono::milliseconds writingTime;
    Responder http;
    std::atomic<bool> stopping = false;
    httplib::ThreadPool workers{kWorkers};
    std::optional<Gate> gate;  ///< opened once the handlers are in place
};

Listener::Listener(std::function<HttpReply(const HttpRequest&)> handler, Patience patience)
    : running(std::make_unique<Running>(patience)) {
    Responder& http = running->http;
    http.set_payload_max_length(Gate::kLargestBody);
    http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        return isFor(request, host(), response) ? httplib::Server::HandlerResponse::Unhandled
                                                : httplib::Server::HandlerResponse::Handled;
    });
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
    running->gate->start();  // only now, since a worker releases each request through `gate`
}

Listener::~Listener() = default;

int Listener::port() const { return running->gate->port(); }

std::string Listener::host() const { return std::string(kLoopback) + ':' + std::to_string(port()); }

}  // namespace server
