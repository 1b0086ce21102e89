/*
 * Runs the HTTP client against a peer that answers from a script, and checks both the size of the
 * body delivered and the number of requests made. Steps of the engine alternate with short sleeps
 * until the callback has answered.
 */
#include <thread>

#include "engine/EngineTest.h"
#include "engine/platform/HttpClient.h"
#include "support/ScriptedPeer.h"

namespace engine {
namespace {

using Peer = support::ScriptedPeer;
using HttpClientTest = EngineTest;

TEST_F(HttpClientTest, ARedirectLoopOrABodyLargerThanItsLargestFails) {
    constexpr std::size_t kLargest = 1000;
    const std::string loop = Peer::response(302, "", "Location: /loop\r\n");
    // With no length declared, the body ends only when the connection closes, so the limit must be
    // kept by counting what arrives.
    const std::string undeclared = "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n" + std::string(300'000, 'x');
    struct Case {
        std::vector<std::string> script;
        std::optional<std::size_t> bodyLength;
        std::size_t requests;
    };
    const Case cases[] = {
        {std::vector(20, loop), std::nullopt, 6},  // the first and five redirects
        {{Peer::response(200, std::string(kLargest + 1, 'x'))}, std::nullopt, 1},
        {{undeclared}, std::nullopt, 1},
        {{loop, Peer::response(200, std::string(kLargest, 'x'))}, kLargest, 2},
    };
    for (const Case& expected : cases) {
        Peer peer(expected.script);
        std::optional<std::optional<std::size_t>> answer;
        httpClient().get(peer.url("/loop"), kLargest, [&](const std::optional<std::string>& body) {
            // A failure stores an empty inner optional in a filled outer one. Assigning a bare
            // nullopt would empty the outer one, and the loop below would keep waiting.
            answer = body ? std::optional(body->size()) : std::nullopt;
        });
        while (!answer) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step();
        }
        EXPECT_EQ(*answer, expected.bodyLength);
        EXPECT_EQ(peer.requests().size(), expected.requests);
    }
}

}  // namespace
}  // namespace engine
