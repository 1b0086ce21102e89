#include "server/Listener.h"

#include <httplib.h>

#include <algorithm>
#include <thread>

namespace server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kLargestBody = 64 * 1024;
constexpr int kThreads = 2;
/// The library's own time for a reply to leave; a slow reader gets no less, however short the patience.
constexpr std::chrono::seconds kLeastWritingTime{5};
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
        return body.append(data, length).size() <= kLargestBody;
    });
}

}  // namespace

struct Listener::Running {
    httplib::Server http;
    int port = 0;
    std::thread thread;
};

Listener::Listener(std::function<HttpReply(const HttpRequest&)> handler, std::chrono::seconds patience)
    : running(std::make_unique<Running>()) {
    httplib::Server& http = running->http;
    http.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    http.set_socket_options([](socket_t) {});  // the default would let another process share the port
    http.set_tcp_nodelay(true).set_payload_max_length(kLargestBody);
    http.set_keep_alive_max_count(1).set_keep_alive_timeout(patience.count()).set_read_timeout(patience);
    http.set_write_timeout(std::max(patience, kLeastWritingTime));
    http.Get(".*", [=, this](const httplib::Request& request, httplib::Response& response) {
        send(handler({false, request.path, {}, host()}), response);
    });
    http.Post(".*", [=, this](const httplib::Request& request, httplib::Response& response,
                              const httplib::ContentReader& reader) {
        std::string body;
        send(readBody(request, reader, body) ? handler({true, request.path, body, host()}) : HttpReply{kTooLarge},
             response);
    });

    running->port = http.bind_to_any_port(kLoopback);
    if (running->port < 0) throw std::runtime_error("the local server cannot open a port");
    running->thread = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();  // a stop that comes earlier is ignored
}

Listener::~Listener() {
    running->http.stop();
    running->thread.join();
}

int Listener::port() const { return running->port; }

std::string Listener::host() const { return std::string(kLoopback) + ':' + std::to_string(port()); }

}  // namespace server
