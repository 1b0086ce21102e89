#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace server {

/// How long the server waits for a client.
struct Patience {
    std::chrono::milliseconds silence;  ///< the longest a client may keep silent in the middle of its request
    std::chrono::milliseconds request;  ///< the longest a client may take over its whole request, head and body
};

/// An open file descriptor, closed with its owner.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();

    int get() const { return fd; }

private:
    int fd = -1;
};

/// A request that has come whole: its head and as much of its body as it announced, if that is within bounds.
struct Arrival {
    Descriptor socket;
    std::string bytes;
};

/// Takes the connections to a loopback port and reads each request whole on one thread of its own, so that no client,
/// however slow, idle or long-winded, ties up a thread that serves others. A head over its bounds, a client that keeps
/// silent too long or takes too long over its request, and the longest silent of too many waiting clients are cut off.
class Gate {
public:
    /// Listens on a free port of `address`; throws std::runtime_error if there is none. `admit` runs on the gate's
    /// thread for each request that came whole, and must not block.
    Gate(const std::string& address, Patience patience, std::function<void(Arrival)> admit);
    ~Gate();

    /// Starts taking requests. Until then, clients wait in the port's backlog, so that what `admit` hands a request to
    /// can first reach this gate to release it.
    void start();
    int port() const { return boundPort; }
    /// A request handed to `admit` has been answered. While too many are not, no one else is let in.
    void release();
    /// Cuts off every waiting client and admits no more. The destructor does it too.
    void stop();

    /// A request's head is cut off past this size or this many lines.
    static constexpr std::size_t kLargestHead = 16 * 1024;
    static constexpr std::size_t kMostHeadLines = 100;
    /// A body announced as longer is not waited for, and the request is admitted to be refused.
    static constexpr std::size_t kLargestBody = 64 * 1024;
    /// Clients whose requests have not come whole; past it, the one that has kept silent longest is cut off.
    static constexpr std::size_t kMostWaiting = 64;

private:
    struct Incoming;
    void run();
    void wake();
    /// Reads from `incoming` if it has `sent` something, and admits its request once whole. Returns whether it is still
    /// to be waited for.
    bool follow(Incoming& incoming, bool sent, std::chrono::steady_clock::time_point now);
    void acceptAll(std::chrono::steady_clock::time_point now);
    void listen(const std::string& address);

    Patience patience;
    std::function<void(Arrival)> admit;
    Descriptor listening;
    int boundPort = 0;
    Descriptor wakeRead;  ///< a pipe that ends the gate's wait for clients
    Descriptor wakeWrite;
    std::atomic<int> unanswered = 0;
    std::atomic<bool> stopping = false;
    std::vector<Incoming> waiting;  ///< only on the gate's thread
    std::chrono::steady_clock::time_point acceptAgain;
    std::thread thread;
};

}  // namespace server
