#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace server {

/// What one kind of client of a crowd does on each connection.
struct Behaviour {
    std::string opening;  ///< sent as soon as it has connected
    std::string more;     ///< sent after the opening, again and again
    /// Between two sends of `more`; zero: as fast as the server takes it.
    std::chrono::milliseconds every{0};
    /// A client that does not read takes its reply in the smallest pieces it can ask for, as any local user may.
    bool reads = true;
    bool leaves = false;  ///< hangs up as soon as it has connected
};

/// Clients of a loopback port that come back as soon as their connection ends, however it ends, driven on a few threads
/// of non-blocking sockets until the crowd is gone.
class Crowd {
public:
    struct Party {
        Behaviour behaviour;
        int count;
    };

    Crowd(int port, std::vector<Party> parties);
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd();

    /// Connections made so far, first ones included.
    long connections() const { return connected; }

private:
    void drive(const std::stop_token& stop, std::size_t first);

    int port;
    std::vector<Behaviour> clients;  ///< what each client does
    std::atomic<long> connected = 0;
    std::vector<std::jthread> threads;
};

}  // namespace server
