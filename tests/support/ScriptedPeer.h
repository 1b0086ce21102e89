/*
 * Plays the server side of a connection from a list of raw answers, one per connection, on a
 * thread of its own. The constructor has the port ready before it returns, so a test can connect
 * at once through host() or url(). The thread stores each request under the mutex before it
 * answers, and requests() waits for them there.
 */
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace support {

/// A loopback socket that answers each connection with the next bytes of a script, and keeps what it was sent.
/// For tests that care about the wire itself.
class ScriptedPeer {
public:
    /// In a script: say nothing until the caller hangs up.
    static constexpr auto kSilence = "";

    // Extra headers must each bring their own line break, as the blank line follows them directly.
    // The length comes from the body: "ok" gives 2.
    static std::string response(int status, const std::string& body, const std::string& headers = "") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
               headers + "\r\n" + body;
    }

    explicit ScriptedPeer(std::vector<std::string> script) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        // The address names no port, so the system picks a free one, and getsockname writes it
        // back for the line below. The calls depend on each other in this order, and the first
        // failure skips the rest.
        if (bind(listener, generic, size) || listen(listener, 8) || getsockname(listener, generic, &size)) {
            throw std::runtime_error("cannot listen on loopback");
        }
        port = ntohs(address.sin_port);
        thread = std::thread([this, script = std::move(script)] {
            for (const std::string& answer : script) serve(answer);
            shutdown(listener, SHUT_RDWR);
        });
    }

    ~ScriptedPeer() {
        // Shutting the listener down wakes a waiting accept, which then fails and lets the thread
        // run through the rest of its script. The descriptor is closed only after the join, while
        // nobody uses it any more. The join still waits for a caller whose connection is open and
        // unanswered.
        shutdown(listener, SHUT_RDWR);
        thread.join();
        close(listener);
    }

    std::string host() const { return "127.0.0.1:" + std::to_string(port); }
    std::string url(const std::string& path) const { return "http://" + host() + path; }

    /// Every request so far, whole, once there are at least `count`.
    std::vector<std::string> requests(std::size_t count = 0) {
        std::unique_lock lock(mutex);
        // There is no time limit: asking for more requests than ever come blocks for good.
        arrived.wait(lock, [&] { return received.size() >= count; });
        return received;
    }

private:
    static bool isWhole(const std::string& request) {
        constexpr std::string_view kLength = "Content-Length: ";
        const std::size_t headEnd = request.find("\r\n\r\n");
        if (headEnd == request.npos) return false;
        const std::size_t length = request.find(kLength);
        // With no length header in the head, the blank line ends the request; find then gives npos
        // or a place in the body, both beyond headEnd. Otherwise a head ending at 60 with length 5
        // needs 60 + 4 + 5 = 69 bytes.
        return length > headEnd || request.size() >= headEnd + 4 + std::stoul(request.substr(length + kLength.size()));
    }

    static bool readMore(int connection, std::string& request) {
        char buffer[4096];
        const ssize_t count = read(connection, buffer, sizeof buffer);
        if (count > 0) request.append(buffer, count);
        return count > 0;
    }

    void serve(const std::string& answer) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) return;
        std::string request;
        while (!isWhole(request) && readMore(connection, request)) continue;
        {
            // Stored before the answer goes out, so a caller that has its answer finds its request
            // in requests(). One cut short by a hang-up is stored as far as it came.
            const std::lock_guard lock(mutex);
            received.push_back(request);
            arrived.notify_all();
        }
        // Without the flag, a caller that has already hung up would raise SIGPIPE and end the test
        // process.
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        while (answer == kSilence && readMore(connection, request)) continue;
        close(connection);
    }

    int listener = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> received;
    std::thread thread;
};

}  // namespace support
