#include "server/Gate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "server/RequestHead.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kHeadEnd = "\r\n\r\n";
/// Connections that the system holds until the gate takes them. Past it, the system drops the next one's first packet,
/// and the game's would be sent again only a second later; clients that come straight back when cut keep in it all of
/// them that the gate does not hold, and those that hang up at once stay in it until taken. While the workers are
/// behind, the gate takes no one, so it is as long as the system allows by default, which caps it.
constexpr int kBacklog = 4096;
constexpr std::size_t kReadSize = 4096;
/// Requests admitted and not yet answered. Past it no one else is let in, so that a flood of requests cannot take
/// every descriptor of the process, which the game shares.
constexpr std::size_t kMostUnanswered = 64;
/// How long the gate lets no one in after the process has run out of descriptors, which it would otherwise be told of
/// at once again and again.
constexpr std::chrono::milliseconds kAcceptPause{100};
/// Connections accepted in one turn of the gate's loop, so that clients that come back as soon as they are cut cannot
/// keep the turn from ending and the replies that are ready from leaving; a few turns empty the backlog.
constexpr std::size_t kMostAcceptedInTurn = 256;

int millisecondsFrom(Clock::time_point now, Clock::time_point later) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(later - now).count();
    return static_cast<int>(std::clamp<decltype(wait)>(wait, 0, std::numeric_limits<int>::max()));
}

bool interrupted() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

const char* reasonOf(int status) {
    switch (status) {
        case kForbidden: return "Forbidden";
        case kMisdirected: return "Misdirected Request";
        case kUnsupportedType: return "Unsupported Media Type";
        default: return "Bad Request";
    }
}

/// Tells the client why its request is refused, if that fits in the socket as it is, and hangs up.
void refuse(Descriptor socket, int status) {
    const std::string reply =
        fmt::format("HTTP/1.1 {} {}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status, reasonOf(status));
    [[maybe_unused]] const ssize_t written = send(socket.get(), reply.data(), reply.size(), MSG_NOSIGNAL);
}

/// Hangs up at once, and drops what the system still holds to send, which a client that does not read would otherwise
/// keep there long after.
void cutOff(Descriptor& socket) {
    const linger abort{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket.get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    socket = Descriptor();
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    Descriptor dropped(std::exchange(fd, std::exchange(other.fd, -1)));
    return *this;
}

Descriptor::~Descriptor() {
    if (fd >= 0) close(fd);
}

/// A client whose request has not come whole yet.
struct Gate::Incoming {
    enum class Progress { Waiting, Whole, Refused, HungUp };

    Descriptor socket;
    Clock::time_point connected;
    Clock::time_point heard;  ///< when it last sent something
    std::string bytes;
    std::size_t scanned = 0;  ///< how far the head has been looked through
    std::size_t lines = 0;
    std::size_t headSize = 0;  ///< 0 until the head's end has come
    std::size_t wholeSize = 0;
    int refusal = 0;  ///< the status that refuses the request

    Clock::time_point deadline(const Patience& patience) const {
        return std::min(heard + patience.silence, connected + patience.request);
    }

    /// Reads what has come, never more than the bounds allow.
    Progress hear(Clock::time_point now, std::string_view host) {
        const std::size_t limit = headSize > 0 ? wholeSize : kLargestHead;
        char buffer[kReadSize];
        const ssize_t count = recv(socket.get(), buffer, std::min(sizeof buffer, limit - bytes.size()), 0);
        if (count < 0 && interrupted()) return Progress::Waiting;
        if (count <= 0) return Progress::HungUp;
        bytes.append(buffer, static_cast<std::size_t>(count));
        heard = now;
        return progress(host);
    }

    Progress progress(std::string_view host) {
        if (headSize == 0) {
            const std::size_t end = bytes.find(kHeadEnd, scanned < kHeadEnd.size() ? 0 : scanned - kHeadEnd.size() + 1);
            const std::size_t headPart = end == bytes.npos ? bytes.size() : end + kHeadEnd.size();
            const std::string_view head = std::string_view(bytes).substr(0, headPart);
            lines += static_cast<std::size_t>(std::count(head.begin() + scanned, head.end(), '\n'));
            const bool framed = linesEndInCrLf(head, scanned);
            scanned = headPart;
            if (!framed || lines > kMostHeadLines) return refusedWith(kBadRequest);
            if (end == bytes.npos) return bytes.size() < kLargestHead ? Progress::Waiting : refusedWith(kBadRequest);
            const HeadReading reading = readHead(head, host);
            if (reading.refusal != 0) return refusedWith(reading.refusal);
            headSize = headPart;
            wholeSize = headSize + (reading.bodyLength <= kLargestBody ? reading.bodyLength : 0);
        }
        return bytes.size() < wholeSize ? Progress::Waiting : Progress::Whole;
    }

    Progress refusedWith(int status) {
        refusal = status;
        return Progress::Refused;
    }
};

/// A reply that has not all left yet.
struct Gate::Outgoing {
    Descriptor socket;
    std::string reply;
    Clock::time_point deadline;
    std::size_t sent = 0;

    std::size_t left() const { return reply.size() - sent; }

    /// Writes as much as the socket takes at once. Returns whether some of the reply is still to go.
    bool write() {
        while (sent < reply.size()) {
            const ssize_t count = send(socket.get(), reply.data() + sent, left(), MSG_NOSIGNAL);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0 && interrupted()) return true;
            if (count <= 0) return false;  // the client has hung up
            sent += static_cast<std::size_t>(count);
        }
        return false;
    }
};

Gate::Gate(const std::string& address, Patience patience, std::function<void(Arrival)> admit)
    : patience(patience), admit(std::move(admit)) {
    listen(address);
    ownHost = address + ':' + std::to_string(boundPort);
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("the local server cannot make a pipe");
    wakeRead = Descriptor(ends[0]);
    wakeWrite = Descriptor(ends[1]);
}

Gate::~Gate() { stop(); }

void Gate::start() {
    thread = std::thread([this] { run(); });
}

void Gate::answer(std::uint64_t ticket, std::string reply) {
    {
        const std::scoped_lock lock(answersLock);
        answers.push_back({ticket, std::move(reply)});
    }
    wake();
}

void Gate::stop() {
    if (!stopping.exchange(true)) wake();
    if (thread.joinable()) thread.join();
}

void Gate::listen(const std::string& address) {
    // No SO_REUSEADDR or SO_REUSEPORT: they would let another process share the port.
    listening = Descriptor(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    sockaddr_in bound{.sin_family = AF_INET};
    socklen_t size = sizeof bound;
    auto* generic = reinterpret_cast<sockaddr*>(&bound);
    if (listening.get() < 0 || inet_pton(AF_INET, address.c_str(), &bound.sin_addr) != 1 ||
        bind(listening.get(), generic, size) != 0 || ::listen(listening.get(), kBacklog) != 0 ||
        getsockname(listening.get(), generic, &size) != 0) {
        throw std::runtime_error("the local server cannot open a port");
    }
    boundPort = ntohs(bound.sin_port);
}

void Gate::wake() {
    const char signal = 0;
    [[maybe_unused]] const ssize_t written =
        write(wakeWrite.get(), &signal, 1);  // when the pipe is full, it wakes anyway
}

void Gate::run() {
    std::vector<pollfd> watched;
    std::vector<Admitted*> watchedAdmitted;
    while (!stopping) {
        const Clock::time_point before = Clock::now();
        const bool mayAccept = working.size() < kMostUnanswered && before >= acceptAgain;
        watched = {{wakeRead.get(), POLLIN, 0}, {listening.get(), static_cast<short>(mayAccept ? POLLIN : 0), 0}};
        Clock::time_point until = before < acceptAgain ? acceptAgain : Clock::time_point::max();
        for (const Incoming& incoming : waiting) {
            watched.push_back({incoming.socket.get(), POLLIN, 0});
            until = std::min(until, incoming.deadline(patience));
        }
        for (const Outgoing& outgoing : writing) {
            watched.push_back({outgoing.socket.get(), POLLOUT, 0});
            until = std::min(until, outgoing.deadline);
        }
        // An admitted client has gone once its stream ends or is reset; bytes it sent past its request do not count.
        watchedAdmitted.clear();
        for (auto& [ticket, admitted] : working) {
            if (admitted.gone->load()) continue;
            watched.push_back({admitted.socket.get(), POLLRDHUP, 0});
            watchedAdmitted.push_back(&admitted);
        }
        poll(watched.data(), watched.size(), until == Clock::time_point::max() ? -1 : millisecondsFrom(before, until));

        for (char drained[64]; read(wakeRead.get(), drained, sizeof drained) > 0;) continue;
        const Clock::time_point now = Clock::now();
        const pollfd* told = watched.data() + 2;
        std::vector<Incoming> stillWaiting;
        for (Incoming& incoming : waiting) {
            if (follow(incoming, (told++)->revents != 0, now)) stillWaiting.push_back(std::move(incoming));
        }
        waiting = std::move(stillWaiting);
        std::vector<Outgoing> stillWriting;
        for (Outgoing& outgoing : writing) {
            if (carryOn(outgoing, (told++)->revents != 0, now)) stillWriting.push_back(std::move(outgoing));
        }
        writing = std::move(stillWriting);
        for (Admitted* admitted : watchedAdmitted) {
            if ((told++)->revents != 0) admitted->gone->store(true);
        }
        takeAnswers(now);
        if (watched[1].revents & POLLIN) acceptSome(now);
    }
    waiting.clear();
    working.clear();
    writing.clear();
}

bool Gate::follow(Incoming& incoming, bool sent, Clock::time_point now) {
    switch (sent ? incoming.hear(now, ownHost) : Incoming::Progress::Waiting) {
        case Incoming::Progress::Waiting: return now < incoming.deadline(patience);
        case Incoming::Progress::Whole: {
            auto gone = std::make_shared<std::atomic<bool>>(false);
            working.emplace(++lastTicket, Admitted{std::move(incoming.socket), gone});
            incoming.bytes.resize(incoming.wholeSize);  // what came after the request is not part of it
            admit({lastTicket, std::move(incoming.bytes), std::move(gone)});
            return false;
        }
        case Incoming::Progress::Refused: refuse(std::move(incoming.socket), incoming.refusal); return false;
        case Incoming::Progress::HungUp: return false;
    }
    return false;
}

bool Gate::carryOn(Outgoing& outgoing, bool writable, Clock::time_point now) {
    if (writable && !outgoing.write()) return false;
    if (now < outgoing.deadline) return true;
    cutOff(outgoing.socket);
    return false;
}

void Gate::takeAnswers(Clock::time_point now) {
    std::vector<Answer> taken;
    {
        const std::scoped_lock lock(answersLock);
        taken.swap(answers);
    }
    for (Answer& answer : taken) {
        const auto found = working.find(answer.ticket);
        if (found == working.end()) continue;
        Outgoing outgoing{std::move(found->second.socket), std::move(answer.reply), now + patience.reply};
        working.erase(found);
        if (outgoing.write()) writing.push_back(std::move(outgoing));
    }
    const auto bytesLeft = [this] {
        return std::transform_reduce(writing.begin(), writing.end(), std::size_t{0}, std::plus{},
                                     [](const Outgoing& outgoing) { return outgoing.left(); });
    };
    while (writing.size() > kMostWriting || bytesLeft() > kMostWritingBytes) {
        cutOff(writing.front().socket);
        writing.erase(writing.begin());
    }
}

void Gate::acceptSome(Clock::time_point now) {
    const auto longestSilent = [this] { return std::ranges::min_element(waiting, {}, &Incoming::heard); };
    for (std::size_t accepted = 0; accepted < kMostAcceptedInTurn && working.size() < kMostUnanswered; ++accepted) {
        // One that came in or spoke this turn is not pushed out before it could send: the rest wait for the next turn.
        if (waiting.size() >= kMostWaiting && longestSilent()->heard >= now) return;
        const int fd = accept4(listening.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
        if (fd < 0) {
            if (!interrupted()) acceptAgain = now + kAcceptPause;
            return;
        }
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // a short reply leaves at once
        Incoming incoming{.socket = Descriptor(fd), .connected = now, .heard = now};
        // The game sends its request as it connects, so it is usually here already, and no crowd can push it out.
        if (!follow(incoming, true, now)) continue;
        if (waiting.size() >= kMostWaiting) waiting.erase(longestSilent());
        waiting.push_back(std::move(incoming));
    }
}

}  // namespace server
