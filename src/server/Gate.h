#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace server {

/// How long the server waits for a client.
struct Patience {
    std::chrono::milliseconds silence;  ///< the longest a client may keep silent in the middle of its request
    std::chrono::milliseconds request;  ///< the longest a client may take over its whole request, head and body
    std::chrono::milliseconds reply;    ///< the longest a client may take over reading its whole reply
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

/// A request that has come whole and passed the gate: exactly its head and as much body as the head announced, if that
/// is within bounds.
struct Arrival {
    std::uint64_t ticket = 0;  ///< names the request to Gate::answer
    std::string bytes;
    /// Set by the gate once the client has reset or hung up, when no one is left to read the reply.
    std::shared_ptr<const std::atomic<bool>> gone;
};

/// Takes the connections to a loopback port, reads each request whole and writes each reply, all without blocking on
/// one thread of its own, so that no client, however slow, idle, long-winded or unwilling to read, ties up a thread
/// that serves others. A head over its bounds or in doubt is answered with HTTP 400, one that names another host, comes
/// from a web page, asks for parts of the reply or posts a body of another type than the game's is refused too
/// (readHead), and none of them is handed on. A client that keeps silent too long, takes too long over its request or
/// over reading its reply is cut off, and so is the longest silent of too many waiting clients and the longest written
/// to of too many replies. Each turn of the gate's loop accepts and reads within bounds and writes every reply that is
/// ready, so that a reply leaves within a turn of its answer however many clients come.
class Gate {
public:
    /// Listens on a free port of `address`; throws std::runtime_error if there is none. `admit` runs on the gate's
    /// thread for each request that came whole, and must not block.
    Gate(const std::string& address, Patience patience, std::function<void(Arrival)> admit);
    ~Gate();

    /// Starts taking requests. Until then, clients wait in the port's backlog, so that what `admit` hands a request to
    /// can first reach this gate to answer it.
    void start();
    int port() const { return boundPort; }
    /// "address:port", the one host that requests may name.
    const std::string& host() const { return ownHost; }
    /// Writes `reply` to the client of the request that was admitted under `ticket`, then hangs up; with an empty one,
    /// it only hangs up. Any thread may call it. While too many admitted requests are not answered, no one else is let
    /// in.
    void answer(std::uint64_t ticket, std::string reply);
    /// Cuts off every client and admits no more. The destructor does it too.
    void stop();

    /// A request's head is refused past this size or this many lines.
    static constexpr std::size_t kLargestHead = 16 * 1024;
    static constexpr std::size_t kMostHeadLines = 100;
    /// A body announced as longer is not waited for, and the request is admitted to be refused.
    static constexpr std::size_t kLargestBody = 64 * 1024;
    /// Clients whose requests have not come whole; past it, the one that has kept silent longest is cut off.
    static constexpr std::size_t kMostWaiting = 64;
    /// Replies that have not all left, and the bytes of them still to go; past either, the reply that has been written
    /// longest is cut off. The game reads its replies as they come, so each leaves in its first write.
    static constexpr std::size_t kMostWriting = 64;
    static constexpr std::size_t kMostWritingBytes = 8 * 1024 * 1024;

private:
    struct Incoming;
    struct Outgoing;
    /// A request handed on and not yet answered.
    struct Admitted {
        Descriptor socket;
        std::shared_ptr<std::atomic<bool>> gone;
    };
    struct Answer {
        std::uint64_t ticket;
        std::string reply;
    };
    using Clock = std::chrono::steady_clock;

    void run();
    void wake();
    /// Reads from `incoming` if it has `sent` something, and admits or refuses its request once whole. Returns whether
    /// it is still to be waited for.
    bool follow(Incoming& incoming, bool sent, Clock::time_point now);
    /// Writes to `outgoing` if it can take more. Returns whether some of its reply is still to go.
    bool carryOn(Outgoing& outgoing, bool writable, Clock::time_point now);
    void takeAnswers(Clock::time_point now);
    /// Accepts what the turn's bounds allow.
    void acceptSome(Clock::time_point now);
    void listen(const std::string& address);

    Patience patience;
    std::function<void(Arrival)> admit;
    Descriptor listening;
    int boundPort = 0;
    std::string ownHost;
    Descriptor wakeRead;  ///< a pipe that ends the gate's wait for clients
    Descriptor wakeWrite;
    std::atomic<bool> stopping = false;
    std::mutex answersLock;
    std::vector<Answer> answers;  ///< under answersLock
    // Only on the gate's thread:
    std::vector<Incoming> waiting;
    std::unordered_map<std::uint64_t, Admitted> working;  ///< by ticket
    std::vector<Outgoing> writing;                        ///< oldest first
    std::uint64_t lastTicket = 0;
    Clock::time_point acceptAgain;
    std::thread thread;
};

}  // namespace server
