// Clients that the game never is, on real sockets: slow, idle, long-winded, or sent by a page from elsewhere.

#include <gmock/gmock.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "server/Client.h"
#include "server/Gate.h"
#include "server/Listener.h"
#include "server/stages/Stages.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // the address sanitizer's own heap
#endif

namespace server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ListenerTest = ServerTest;
using testing::HasSubstr;

constexpr auto kConfig = "/cdn/config/android/1_000_012_config.json";
constexpr auto kNoticePicture = "/cdn/notice/notice_1.png";
constexpr std::size_t kChunk = 64 * 1024;
/// Far more than any head may be; a client that gets this far has not been cut off.
constexpr std::size_t kEndless = 32 * 1024 * 1024;

/// Sends the beginning of a request, then one header line after another, each `every` apart, until stopped.
void trickle(std::stop_token stop, Connection& connection, const std::string& host, std::chrono::milliseconds every) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any stopped;
    if (!connection.send(getHead("Host: " + host + "\r\n", kConfig))) return;
    while (!stopped.wait_for(lock, stop, every, [] { return false; }) && connection.send("X-Slow: 1\r\n")) continue;
}

/// Sends the beginning of a request and then `filler` for as long as the server takes it; returns how much it took.
std::size_t sendEndlessly(Connection& connection, const std::string& filler) {
    std::string chunk;
    while (chunk.size() < kChunk) chunk += filler;
    std::size_t sent = 0;
    if (connection.send(getHead("X-Filler: ", kConfig))) {
        while (sent < kEndless && connection.send(chunk)) sent += chunk.size();
    }
    return sent;
}

TEST_F(ListenerTest, TheGameIsAnsweredAtOnceWhileOthersHoldOrFloodTheServer) {
    std::vector<std::unique_ptr<Connection>> others;
    for (int idle = 0; idle < 40; ++idle) others.push_back(std::make_unique<Connection>(server->port()));
    std::vector<std::jthread> busy;
    for (int slow = 0; slow < 2; ++slow) {
        Connection& connection = *others.emplace_back(std::make_unique<Connection>(server->port()));
        busy.emplace_back(trickle, std::ref(connection), server->host(), 1500ms);
    }
    for (const char* filler : {"a", "X-Line: 1\r\n"}) {
        Connection& connection = *others.emplace_back(std::make_unique<Connection>(server->port()));
        busy.emplace_back([&connection, filler] { sendEndlessly(connection, filler); });
    }
    // Over a few seconds, so that the slow ones send several lines meanwhile.
    for (int round = 0; round < 6; ++round) {
        const auto start = Clock::now();
        EXPECT_EQ(get("http://" + server->host() + kConfig).status, 200);
        EXPECT_EQ(userData().code(), 0);
        EXPECT_LT(Clock::now() - start, 1s);
        std::this_thread::sleep_for(500ms);
    }
}

TEST_F(ListenerTest, TheGameIsAnsweredAtOnceAfterManyRequestsForANoticePicture) {
    constexpr int kRequests = 64;
    const std::string request = "GET /cdn/notice/notice_1.png HTTP/1.1\r\nHost: " + server->host() + "\r\n\r\n";
    std::vector<std::unique_ptr<Connection>> pictures;
    for (int i = 0; i < kRequests; ++i) {
        pictures.push_back(std::make_unique<Connection>(server->port()));
        pictures.back()->send(request);
    }
    const auto start = Clock::now();
    EXPECT_EQ(userData().code(), 0);
    EXPECT_LT(Clock::now() - start, 1s);
    for (const auto& picture : pictures) EXPECT_EQ(statusOf(picture->reply(5s)), 200);
}

TEST_F(ListenerTest, TheGameIsAnsweredAtOnceWhileManyClientsDoNotReadTheirReplies) {
    constexpr int kCrowd = 64;
    constexpr int kMoreEachRound = 4;
    server->clearStagesUpTo(kLastStage);  // the largest user data reply
    const std::string own = "Host: " + server->host() + "\r\n";
    const std::string userDataBody = sealed("selectUserData");
    const std::string requests[] = {
        getHead(own + "\r\n", kNoticePicture),
        postRequest(server->host(), "/api/_selectUserDataNew.php", userDataBody),
    };
    std::vector<std::unique_ptr<Connection>> unread;
    const auto arrive = [&](int each) {
        for (int i = 0; i < each; ++i) {
            for (const std::string& request : requests) {
                unread.push_back(std::make_unique<Connection>(server->port(), Connection::Reading::Never));
                unread.back()->send(request);
            }
        }
    };
    arrive(kCrowd);
    // Working out the crowd's replies takes its turns at the store, which is the cost of any flood; what is timed is
    // the game beside replies that nobody reads, so the crowd's are first made ready.
    EXPECT_EQ(userData().code(), 0);
    for (int round = 0; round < 4; ++round) {
        const auto start = Clock::now();
        EXPECT_EQ(get("http://" + server->host() + kConfig).status, 200);
        EXPECT_EQ(userData().code(), 0);
        EXPECT_LT(Clock::now() - start, 1s);
        arrive(kMoreEachRound);
        std::this_thread::sleep_for(250ms);
    }
}

TEST_F(ListenerTest, AClientThatDoesNotReadItsReplyIsCutOffAtItsDeadline) {
    server = std::make_unique<LocalServer>(
        LocalServer::Options{.installationKey = kKey, .installationIv = kIv, .longestReply = 1s});
    Connection connection(server->port(), Connection::Reading::Never);
    connection.send(getHead("Host: " + server->host() + "\r\n\r\n", kNoticePicture));
    const auto start = Clock::now();
    EXPECT_TRUE(connection.cutOffWithin(3s));
    EXPECT_GT(Clock::now() - start, 900ms);
}

/// A listener on which each request for "/slow" holds a worker for a while, and any other is answered at once.
struct SlowListener {
    static constexpr int kWorkers = 8;  // the listener's
    static constexpr auto kWork = 300ms;

    std::atomic<int> worked = 0;  ///< requests for "/slow" that a worker took
    const Listener listener{[this](const HttpRequest& request) {
                                if (request.path != "/slow") return HttpReply{};
                                ++worked;
                                std::this_thread::sleep_for(kWork);
                                return HttpReply{};
                            },
                            {.silence = 2s, .request = 10s, .reply = 5s}};
    const std::string slow = getHead("Host: " + listener.host() + "\r\n\r\n", "/slow");
    const std::string game = getHead("Host: " + listener.host() + "\r\n\r\n", "/game");
};

TEST_F(ListenerTest, NoWorkIsDoneForAClientThatHasGoneBeforeAWorkerIsFree) {
    constexpr int kGone = 64;
    SlowListener slowServer;
    auto& [worked, listener, slow, game] = slowServer;
    const auto kWork = SlowListener::kWork;
    const int kWorkers = SlowListener::kWorkers;
    // A reset, and the stream's end, which the game never sends before its reply has come.
    for (const bool reset : {true, false}) {
        worked = 0;
        std::vector<std::unique_ptr<Connection>> gone;
        for (int i = 0; i < kGone; ++i) {
            gone.push_back(std::make_unique<Connection>(listener.port()));
            gone.back()->send(slow);
        }
        std::this_thread::sleep_for(50ms);  // so that the gate has handed them on
        for (const auto& connection : gone) connection->leave(reset);
        const auto start = Clock::now();
        Connection connection(listener.port());
        connection.send(game);
        EXPECT_EQ(statusOf(connection.reply(10s)), 200) << reset;
        EXPECT_LT(Clock::now() - start, kWork * 3) << reset;
        std::this_thread::sleep_for(kWork * 2);
        EXPECT_LE(worked, kWorkers) << reset << ": only those that a worker took before their clients left";
    }
}

TEST_F(ListenerTest, AClientThatSendsMoreThanItsRequestHasNotGone) {
    // Bytes past the request, sent with it or while it waits for a worker, say nothing of whether the client is there.
    const SlowListener slowServer;
    const auto& [worked, listener, slow, game] = slowServer;
    for (const bool sentWith : {true, false}) {
        std::vector<std::unique_ptr<Connection>> busy;  // every worker, so that the next request waits for one
        for (int i = 0; i < SlowListener::kWorkers; ++i) {
            busy.push_back(std::make_unique<Connection>(listener.port()));
            busy.back()->send(slow);
        }
        std::this_thread::sleep_for(50ms);
        Connection connection(listener.port());
        connection.send(sentWith ? game + std::string(3 * 4096, 'x') : game);  // more than the gate reads at once
        std::this_thread::sleep_for(50ms);                                     // handed on, and waiting
        if (!sentWith) connection.send("X-More: 1\r\n");
        EXPECT_EQ(statusOf(connection.reply(5s)), 200) << sentWith;
        for (const auto& waiting : busy) EXPECT_EQ(statusOf(waiting->reply(5s)), 200) << sentWith;
    }
}

TEST_F(ListenerTest, AReplyBrokenOffOnPurposeBreaksOffInMidReply) {
    server->injectFault(kConfig, {Fault::Kind::DropRequest});
    Connection connection(server->port());
    connection.send(getHead("Host: " + server->host() + "\r\n\r\n", kConfig));
    const auto reply = connection.reply(5s);
    ASSERT_EQ(statusOf(reply), 200);
    EXPECT_THAT(*reply, HasSubstr("Content-Length: 1\r\n"));
    EXPECT_TRUE(reply->ends_with("\r\n\r\n")) << "the head came, and none of the body";
}

TEST_F(ListenerTest, AHeadPastItsBoundsIsRefused) {
    for (const char* filler : {"a", "X-Line: 1\r\n"}) {
        Connection connection(server->port());
        const auto start = Clock::now();
        EXPECT_LT(sendEndlessly(connection, filler), kEndless) << filler;
        EXPECT_LT(Clock::now() - start, 1s);
        EXPECT_EQ(statusOf(connection.reply(1s)), 400) << filler;
    }
}

TEST_F(ListenerTest, OnlyARequestWhoseHeadIsBeyondDoubtReachesAHandler) {
    const std::string own = "Host: " + server->host() + "\r\n";
    const std::string port = std::to_string(server->port());
    const struct {
        std::string lines;
        int status;
        std::string method = "GET";
    } cases[] = {
        {own, 200},
        {own + "Content-Length: 2\r\ncontent-length:  2\r\n", 200},
        // Another host, none or several, or one that the library would read otherwise than its bytes stand.
        {"Host: rebound.test\r\n", 421},
        {"Host: localhost:" + port + "\r\n", 421},
        {"Host: 127.0.0.1\r\n", 421},
        {"Host: 127.0.0.1%3A" + port + "\r\n", 421},
        {"", 400},
        {"Host:\r\n", 400},
        {own + own, 400},
        {own + "Host:\r\n", 400},
        {own + "Host : rebound.test\r\n", 400},
        {own + " Host: rebound.test\r\n", 400},
        // Sent by a web page.
        {own + "Origin: http://rebound.test\r\n", 403},
        {own + "Origin: null\r\n", 403},
        // Posted with a type of body that a page may send without asking, or with none.
        {own + "Content-Type: application/cipher\r\n", 200, "POST"},
        {own + "content-type: Application/JSON; charset=utf-8\r\n", 200, "POST"},
        {own + "Content-Type: text/plain\r\n", 200},
        {own, 415, "POST"},
        {own + "Content-Type: text/plain\r\n", 415, "POST"},
        {own + "Content-Type: TEXT/Plain;charset=UTF-8\r\n", 415, "POST"},
        {own + "Content-Type: application/x-www-form-urlencoded\r\n", 415, "POST"},
        {own + "Content-Type: Multipart/Form-Data; boundary=x\r\n", 415, "POST"},
        {own + "Content-Type: text/plain; application/json\r\n", 415, "POST"},
        {own + "Content-Type: application/json\r\nContent-Type: text/plain\r\n", 415, "POST"},
        // Parts of the reply, which would be built in memory however many and however much they overlap.
        {own + "Range: bytes=0-\r\n", 400},
        {own + "range: bytes=0-0,0-\r\n", 400},
        // A body whose length or end is in doubt.
        {own + "Content-Length: 2\r\nContent-Length: 3\r\n", 400},
        {own + "Content-Length: 3\r\nContent-Length: 2\r\n", 400},
        {own + "Content-Length: two\r\n", 400},
        {own + "Content-Length : 2\r\n", 400},
        {own + "Transfer-Encoding: chunked\r\n", 400},
        {own + "X-Hidden: 1\nContent-Length: 2\r\n", 400},
        // Past the bounds, sent whole.
        {own + std::string(Gate::kLargestHead, 'a') + "\r\n", 400},
        {own +
             [] {
                 std::string lines;
                 for (std::size_t line = 0; line < Gate::kMostHeadLines; ++line) lines += "X-Line: 1\r\n";
                 return lines;
             }(),
         400},
    };
    int handled = 0;
    for (const auto& [lines, status, method] : cases) {
        Connection connection(server->port());
        connection.send(method + " " + kConfig + " HTTP/1.1\r\n" + lines + "\r\n{}");
        EXPECT_EQ(statusOf(connection.reply(5s)), status) << method << " " << lines.substr(0, 100);
        handled += status == 200;
    }
    EXPECT_EQ(server->requestCount(kConfig), handled) << "a refused request never reaches the server's handler";
}

TEST_F(ListenerTest, ARequestThatComesInPiecesIsAnsweredAsOneSentWhole) {
    const std::string request = getHead("Host: " + server->host() + "\r\nContent-Length: 2\r\n", kConfig) + "\r\n{}";
    const auto answer = [&](const std::vector<std::size_t>& cuts) {
        Connection connection(server->port());
        std::size_t sent = 0;
        for (const std::size_t cut : cuts) {
            connection.send(std::string_view(request).substr(sent, cut - sent));
            sent = cut;
            std::this_thread::sleep_for(200ms);  // well within the patience, and long enough to be read alone
        }
        connection.send(std::string_view(request).substr(sent));
        return connection.reply(5s);
    };
    const auto whole = answer({});
    ASSERT_EQ(statusOf(whole), 200);
    const std::size_t headEnd = request.find("\r\n\r\n");
    // Within the request line, within a header, across the head's end, and within the body.
    EXPECT_EQ(answer({3, 40, headEnd + 1, headEnd + 3, request.size() - 1}), whole);
}

TEST_F(ListenerTest, TwoRequestsSentInOneGoGetOneReplyAndTheConnectionCloses) {
    const std::string request = getHead("Host: " + server->host() + "\r\n", kConfig) + "\r\n";
    Connection connection(server->port());
    connection.send(request + request);
    const auto reply = connection.reply(5s);
    ASSERT_TRUE(reply) << "the connection closed";
    EXPECT_EQ(statusOf(reply), 200);
    EXPECT_EQ(reply->find("HTTP/1.1", 1), reply->npos) << *reply;
    EXPECT_EQ(server->requestCount(kConfig), 1);
}

TEST_F(ListenerTest, AClientIsCutOffWhenSilentOrSlowOverItsRequest) {
    server = std::make_unique<LocalServer>(LocalServer::Options{
        .installationKey = kKey, .installationIv = kIv, .patience = 600ms, .longestRequest = 1200ms});
    const struct {
        std::optional<std::chrono::milliseconds> every;
        std::chrono::milliseconds allowed;
    } cases[] = {{std::nullopt, 600ms}, {300ms, 1200ms}};
    for (const auto& [every, allowed] : cases) {
        Connection connection(server->port());
        const auto start = Clock::now();
        std::jthread slow;
        if (every) slow = std::jthread(trickle, std::ref(connection), server->host(), *every);
        EXPECT_TRUE(connection.hungUpWithin(allowed + 1s)) << allowed;
        EXPECT_GT(Clock::now() - start, allowed - 100ms);
    }
    EXPECT_EQ(get("http://" + server->host() + kConfig).status, 200);
}

TEST_F(ListenerTest, PastSoManyWaitingClientsTheLongestSilentAreCutOff) {
    server = std::make_unique<LocalServer>(
        LocalServer::Options{.installationKey = kKey, .installationIv = kIv, .patience = 1min});
    constexpr int kWaiting = static_cast<int>(Gate::kMostWaiting);
    constexpr int kIdle = 100;
    std::vector<std::unique_ptr<Connection>> idle;
    for (int i = 0; i < kIdle; ++i) idle.push_back(std::make_unique<Connection>(server->port()));
    EXPECT_EQ(get("http://" + server->host() + kConfig).status, 200);
    for (int i = 0; i < kIdle - kWaiting; ++i) EXPECT_TRUE(idle[i]->hungUpWithin(1s)) << i;
    for (int i = kIdle - kWaiting + 1; i < kIdle; ++i) EXPECT_FALSE(idle[i]->hungUpWithin(0ms)) << i;
}

/// The bytes that the process has taken from the heap and not given back.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

TEST_F(ListenerTest, AServerKeepsNoRequestsUnlessAskedTo) {
    constexpr int kRequests = 300;
    const std::string path = "/" + std::string(8000, 'a');  // long, so that keeping it shows on the heap
    const auto heldAfterRequests = [&](bool keep) {
        server = std::make_unique<LocalServer>(
            LocalServer::Options{.installationKey = kKey, .installationIv = kIv, .keepRequests = keep});
        const std::string request = getHead("Host: " + server->host() + "\r\n\r\n", path);
        const auto ask = [&] {
            Connection connection(server->port());
            connection.send(request);
            EXPECT_EQ(statusOf(connection.reply(5s)), 404);
        };
        ask();  // whatever the server sets up once
        const std::size_t before = heapInUse();
        for (int i = 0; i < kRequests; ++i) ask();
        return static_cast<double>(heapInUse()) - static_cast<double>(before);
    };
    const double kept = kRequests * static_cast<double>(path.size());
    EXPECT_GT(heldAfterRequests(true), kept) << "the heap shows what a server keeps";
    EXPECT_LT(heldAfterRequests(false), kept / 10);
    EXPECT_THROW(server->requestedPaths(), std::logic_error);
    EXPECT_THROW(server->requestCount(kConfig), std::logic_error);
}

}  // namespace
}  // namespace server
