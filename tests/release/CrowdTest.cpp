// Crowds of every kind of client that the local server's gate has met, each coming back as soon as it is cut: the
// game is answered at once throughout. In the optimised build only, since the sanitizers multiply what each of the
// crowd's requests costs the server, which is not the gate's to bound.

#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "release/Crowd.h"
#include "server/Client.h"
#include "server/Gate.h"
#include "server/stages/Stages.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using CrowdTest = ServerTest;

constexpr auto kConfig = "/cdn/config/android/1_000_012_config.json";
constexpr auto kNoticePicture = "/cdn/notice/notice_1.png";
constexpr std::size_t kChunk = 64 * 1024;

/// So many of each kind of client that the gate has met, and all of them together.
TEST_F(CrowdTest, TheGameIsAnsweredAtOnceWhateverCrowdComesBackAsSoonAsItIsCut) {
    constexpr int kEach = 150;
    // Of those that only hold a place while they send, so many that the gate finds another in the backlog each time it
    // cuts one.
    constexpr int kHolding = 500;
    constexpr auto kWatched = 3s;
    constexpr int kMostRounds = 20;
    constexpr rlim_t kDescriptors = 4096;  // the largest crowd's and the server's, with room to spare
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    descriptors.rlim_cur = std::max(descriptors.rlim_cur, std::min(descriptors.rlim_max, kDescriptors));
    setrlimit(RLIMIT_NOFILE, &descriptors);
    server->clearStagesUpTo(kLastStage);  // the largest user data reply

    const std::string own = "Host: " + server->host() + "\r\n";
    const auto repeated = [](std::string_view piece) {
        std::string chunk;
        while (chunk.size() < kChunk) chunk += piece;
        return chunk;
    };
    std::string friends = "\"101\"";  // one sample friend, listed as often as the largest body holds
    while (friends.size() < Gate::kLargestBody * 7 / 10) friends += ",\"101\"";
    const std::string costlyBody = sealed("Ranking", "\"channelUserIds\":[" + friends + "]");
    ASSERT_LT(costlyBody.size(), Gate::kLargestBody);
    ASSERT_GT(costlyBody.size(), Gate::kLargestBody * 9 / 10);

    const Behaviour idle{};
    const Behaviour trickler{.opening = getHead(own, kConfig), .more = "X-Slow: 1\r\n", .every = 1500ms};
    const Behaviour endlessLines{.opening = getHead(own, kConfig), .more = repeated("X-Line: 1\r\n")};
    const Behaviour garbage{.more = repeated(std::string_view("\x16\x03\x01\0\nGET /\r\r\n\xff", 14))};
    const Behaviour flood{.leaves = true};
    const Behaviour pictureUnread{.opening = getHead(own + "\r\n", kNoticePicture), .reads = false};
    const Behaviour userDataUnread{
        .opening = postRequest(server->host(), "/api/_selectUserDataNew.php", sealed("selectUserData")),
        .reads = false};
    const Behaviour costly{.opening = postRequest(server->host(), "/api/_ranking.php", costlyBody)};
    const struct {
        const char* name;
        std::vector<Crowd::Party> parties;
    } crowds[] = {
        {"idle", {{idle, kHolding}}},
        {"tricklers", {{trickler, kHolding}}},
        {"endless lines", {{endlessLines, kEach}}},
        {"garbage", {{garbage, kEach}}},
        {"a flood of connections", {{flood, kEach}}},
        {"non-readers", {{pictureUnread, kEach / 2}, {userDataUnread, kEach / 2}}},
        {"costly requests", {{costly, kEach}}},
        {"all at once",
         {{idle, kEach},
          {trickler, kEach},
          {endlessLines, kEach},
          {garbage, kEach},
          {flood, kEach},
          {pictureUnread, kEach / 2},
          {userDataUnread, kEach / 2},
          {costly, kEach}}},
    };
    for (const auto& [name, parties] : crowds) {
        const Crowd crowd(server->port(), parties);
        std::this_thread::sleep_for(200ms);  // until the crowd has come and been cut at least once
        const auto end = Clock::now() + kWatched;
        for (int round = 0; round < kMostRounds && Clock::now() < end; ++round) {
            const auto start = Clock::now();
            EXPECT_EQ(get("http://" + server->host() + kConfig).status, 200) << name;
            const auto got = Clock::now();
            EXPECT_EQ(userData().code(), 0) << name;
            EXPECT_LT(got - start, 1s) << name;
            EXPECT_LT(Clock::now() - got, 1s) << name;
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_GT(crowd.connections(), kEach) << name << ": the crowd came back when cut";
    }
}

}  // namespace
}  // namespace server
