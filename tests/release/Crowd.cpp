#include "release/Crowd.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kThreads = 4;
/// The longest a thread waits before it looks again at what is due and whether it is to stop.
constexpr std::chrono::milliseconds kLongestWait{20};
/// Before a connection that the system would not open is tried again.
constexpr std::chrono::milliseconds kRetry{10};

/// One client of the crowd and its connection of the moment.
struct Client {
    const Behaviour* behaviour;
    int fd = -1;
    bool connecting = false;
    std::size_t openingSent = 0;
    std::size_t moreSent = 0;  ///< of the `more` being sent
    Clock::time_point due;     ///< when to send `more` again, or to try connecting again

    bool sending() const {
        const Behaviour& does = *behaviour;
        return openingSent < does.opening.size() || (!does.more.empty() && (does.every.count() == 0 || moreSent > 0));
    }

    void open(int port, Clock::time_point now, std::atomic<long>& connected) {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            due = now + kRetry;
            return;
        }
        if (!behaviour->reads) {
            const int window = 1;
            const int segment = 88;
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
            setsockopt(fd, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
        }
        const sockaddr_in address{.sin_family = AF_INET,
                                  .sin_port = htons(static_cast<std::uint16_t>(port)),
                                  .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
            hangUp(false);
            due = now + kRetry;
            return;
        }
        connecting = true;
        openingSent = moreSent = 0;
        due = now + behaviour->every;
        ++connected;
    }

    /// With `abort`, the connection is reset, so that no port is held after it.
    void hangUp(bool abort) {
        if (abort) {
            const linger reset{.l_onoff = 1, .l_linger = 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        if (fd >= 0) close(fd);
        fd = -1;
        connecting = false;
        due = {};  // it comes back at once
    }

    /// Sends what is to go; returns false if the server has hung up.
    bool send(Clock::time_point now) {
        const Behaviour& does = *behaviour;
        while (openingSent < does.opening.size()) {
            const ssize_t count = put(does.opening.substr(openingSent));
            if (count <= 0) return count == 0;
            openingSent += static_cast<std::size_t>(count);
        }
        if (does.more.empty() || (does.every.count() > 0 && moreSent == 0 && now < due)) return true;
        for (;;) {
            const ssize_t count = put(std::string_view(does.more).substr(moreSent));
            if (count <= 0) return count == 0;
            moreSent = (moreSent + static_cast<std::size_t>(count)) % does.more.size();
            if (does.every.count() > 0 && moreSent == 0) {
                due = now + does.every;
                return true;
            }
        }
    }

    /// What the socket took; 0 if it is full, -1 if the server has hung up.
    ssize_t put(std::string_view bytes) const {
        const ssize_t count = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count >= 0) return count;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    }

    /// Reads what has come; returns false once the server has hung up.
    bool read() const {
        for (char buffer[64 * 1024];;) {
            const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
            if (count > 0) continue;
            return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        }
    }

    /// Takes what poll told; returns false once the connection is over.
    bool take(short told, Clock::time_point now) {
        if (connecting) {
            if (told == 0) return true;
            int error = 0;
            socklen_t size = sizeof error;
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return false;
            connecting = false;
            if (behaviour->leaves) return false;
        }
        if (behaviour->reads) {
            if ((told & POLLIN) && !read()) return false;
            if (told & (POLLHUP | POLLERR)) return false;
        } else if (told & (POLLRDHUP | POLLHUP | POLLERR)) {
            return false;
        }
        return send(now);
    }

    short events() const {
        if (connecting) return POLLOUT;
        return static_cast<short>((behaviour->reads ? POLLIN : POLLRDHUP) | (sending() ? POLLOUT : 0));
    }
};

}  // namespace

Crowd::Crowd(int port, std::vector<Party> parties) : port(port) {
    for (const Party& party : parties) clients.insert(clients.end(), party.count, party.behaviour);
    for (std::size_t first = 0; first < kThreads; ++first) {
        threads.emplace_back([this, first](std::stop_token stop) { drive(stop, first); });
    }
}

Crowd::~Crowd() {
    for (std::jthread& thread : threads) thread.request_stop();
}

void Crowd::drive(const std::stop_token& stop, std::size_t first) {
    std::vector<Client> own;
    for (std::size_t i = first; i < clients.size(); i += kThreads) own.push_back({.behaviour = &clients[i]});
    std::vector<pollfd> watched;
    while (!stop.stop_requested()) {
        Clock::time_point now = Clock::now();
        Clock::time_point until = now + kLongestWait;
        watched.clear();
        for (Client& client : own) {
            if (client.fd < 0 && now >= client.due) client.open(port, now, connected);
            if (client.fd < 0 || (!client.connecting && client.behaviour->every.count() > 0))
                until = std::min(until, client.due);
            watched.push_back({client.fd, client.fd < 0 ? short{0} : client.events(), 0});
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        poll(watched.data(), watched.size(), static_cast<int>(std::max<decltype(wait)>(wait, 0)));
        now = Clock::now();
        for (std::size_t i = 0; i < own.size(); ++i) {
            Client& client = own[i];
            if (client.fd < 0 || client.take(watched[i].revents, now)) continue;
            client.hangUp(client.behaviour->leaves);
            client.open(port, now, connected);  // at once
        }
    }
    for (Client& client : own) client.hangUp(true);
}

}  // namespace server
