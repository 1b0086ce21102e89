// What any local process can ask of the server once it has logged in as a guest, each request as costly as its body
// allows, sent by the crowd at once.

#include <fmt/core.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "server/Client.h"
#include "server/Gate.h"
#include "server/stages/Stages.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kConfig = "/cdn/config/android/1_000_012_config.json";
constexpr int kCrowd = 64;
/// What the fields of a sealed body may take: the gate's bound, less the Base64, the padding and the session's fields.
constexpr std::size_t kRoom = Gate::kLargestBody * 3 / 4 - 200;

/// `text` as often as it fits in `room`, each time after `separator`.
std::string filled(const std::string& text, std::size_t room, const std::string& separator = "") {
    std::string all = text;
    while (all.size() + separator.size() + text.size() <= room) all += separator + text;
    return all;
}

/// A list that names `id` as often as the body holds, beside `before`.
std::string listOf(const std::string& id, const std::string& before = "") {
    return before + R"("channelUserIds":[)" + filled('"' + id + '"', kRoom - before.size() - 20, ",") + "]";
}

/// A list of as many ids of nobody as the body holds.
std::string listOfNobody() {
    std::string ids;
    for (int id = 1000; ids.size() < kRoom - 40; ++id) ids += fmt::format(R"({}"{}")", ids.empty() ? "" : ",", id);
    return R"("channelUserIds":[)" + ids + "]";
}

/// A text field as long as the body holds.
std::string longText(const std::string& name, char letter, const std::string& before = "") {
    return before + fmt::format(R"("{}":"{}")", name, std::string(kRoom - before.size() - name.size() - 8, letter));
}

struct Costly {
    std::string name;  ///< the endpoint, or the path of a download
    std::string wrapper;
    std::string fields;
};

class CostlyRequests : public ServerTest {
protected:
    std::string raw(const Costly& request) const {
        if (request.name.starts_with("/cdn/")) return getHead("Host: " + server->host() + "\r\n\r\n", request.name);
        if (request.name.starts_with("/ssl/")) return postRequest(server->host(), request.name, request.fields);
        return postRequest(server->host(), "/api/" + request.name + ".php", sealed(request.wrapper, request.fields));
    }

    /// Whether the game's configuration and its user data both come within a second.
    void expectTheGameAnswered(const std::string& during) const {
        SCOPED_TRACE(during);
        const auto start = Clock::now();
        EXPECT_EQ(get("http://" + server->host() + kConfig).status, 200);
        EXPECT_LT(Clock::now() - start, 1s);
        const auto between = Clock::now();
        EXPECT_EQ(userData().code(), 0);
        EXPECT_LT(Clock::now() - between, 1s);
    }
};

TEST_F(CostlyRequests, TheGameIsAnsweredAtOnceWhileAGuestSendsTheCostliestOfEachEndpoint) {
    // The invitations that a guest may send in a day, each as long as the body holds, which every count sends back.
    for (int invited = 0; invited < 30; ++invited) {
        send("_invite_send_data", "invite_send_data",
             fmt::format(R"("gift_flg":"1","friend_accountSeq":"{}{}")", invited, std::string(kRoom - 60, '7')));
    }
    server->clearStagesUpTo(kLastStage);  // the largest user data
    const std::string friendsKakaoId = std::to_string(server->samplePeople().appFriends[0].userId);
    const Costly table[] = {
        {"_ranking", "Ranking", listOf("101")},
        {"_select_friend_heart_release_time", "Heart", listOf("101")},
        {"_select_friend_stage_ranking", "FriendRankingStage", listOf("101", R"("stage_index":"1",)")},
        {"_select_friend_accountseq", "AccountSeq", listOf(friendsKakaoId)},
        {"_ranking", "Ranking", listOfNobody()},
        {"_invite_total_count", "invite_total_data", ""},
        {"_invite_send_data", "invite_send_data", longText("friend_accountSeq", '8', R"("gift_flg":"1",)")},
        {"_coupon", "coupon", longText("input_coupon_number", ' ')},
        {"_saveBuyDataVeloria", "buyData", longText("pData", 'A', R"("dData":"",)")},
        {"_selecte_level_data", "selecteLevelData", fmt::format(R"("index":{})", kLastStage)},
        {"_selectUserDataNew", "selectUserData", ""},
        {"_selectResourceData", "selectResourceData", longText("hash", 'h')},
        // A request of numbers only, with as much else as the body holds.
        {"_savePlayData", "savePlayData",
         longText("padding", 'p', R"("playToken":1,"resultScore":1,"stageNum":1,"resultStar":1,"clearType":1,)")},
        {"/ssl/api/_sectionStartNew.php", "", longText("KakaoUserId", '9', R"({"channelAccessToken":"9",)") + "}"},
        {"/cdn/profile/portrait_0.png", "", ""},
        {"/cdn/notice/notice_1.png", "", ""},
    };
    for (const Costly& request : table) {
        const std::string bytes = raw(request);
        ASSERT_LE(bytes.size() - bytes.find("\r\n\r\n") - 4, Gate::kLargestBody) << request.name;
        std::vector<std::unique_ptr<Connection>> crowd;
        for (int client = 0; client < kCrowd; ++client) {
            crowd.push_back(std::make_unique<Connection>(server->port()));
            crowd.back()->send(bytes);
        }
        expectTheGameAnswered(request.name);
        int answered = 0;
        for (const auto& client : crowd) {
            // The gate may cut off one of the crowd for each of the game's clients past its bound of waiting ones.
            const auto reply = client->reply(60s).value_or("");
            if (reply.empty()) continue;
            ++answered;
            EXPECT_EQ(statusOf(reply), 200) << request.name;
            EXPECT_LT(reply.size(), 128 * 1024u) << request.name;
        }
        EXPECT_GT(answered, kCrowd / 2) << request.name;
    }
}

TEST_F(CostlyRequests, DownloadsAreAnsweredWhileTheStoreIsHeld) {
    server->editPlayer([&](const Player&) {
        for (const char* path : {kConfig, "/cdn/profile/portrait_7.png", "/cdn/notice/notice_2.png"}) {
            Connection connection(server->port());
            connection.send(getHead("Host: " + server->host() + "\r\n\r\n", path));
            EXPECT_EQ(statusOf(connection.reply(5s)), 200) << path;
        }
    });
}

TEST_F(CostlyRequests, ARequestUnderAKeyThatChangesWhileItIsReadIsAnsweredAsOneThatCameAfter) {
    // A body as long as the gate takes is a while in being taken out of its cipher, and the key may change meanwhile. A
    // reply sealed under the old key must still be that key's: a table sealed under one key and named for the next is
    // kept by the game as current, where it can never be read.
    constexpr int kSenders = 8;
    constexpr int kRounds = 10;
    int misserved = 0;
    int answered = 0;
    for (int round = 0; round < kRounds && misserved == 0; ++round) {
        const std::string hash = call("_selectResourceData", "selectResourceData", R"("hash":"0")").text("/hash");
        const Cipher cipher(session.key, session.iv);
        const std::string bytes =
            postRequest(server->host(), "/api/_selectResourceData.php",
                        sealed("selectResourceData", longText("padding", 'p', R"("hash":")" + hash + R"(",)")));
        std::atomic<bool> stop = false;
        std::atomic<int> wrong = 0;
        std::atomic<int> sealedUnderIt = 0;
        std::vector<std::jthread> senders;
        for (int sender = 0; sender < kSenders; ++sender) {
            senders.emplace_back([&] {
                for (const auto end = Clock::now() + 5s; !stop && Clock::now() < end;) {
                    Connection connection(server->port());
                    connection.send(bytes);
                    const std::string reply = connection.reply(5s).value_or("");
                    if (statusOf(reply) != 200) continue;
                    const auto plain = cipher.decrypt(reply.substr(reply.find("\r\n\r\n") + 4));
                    ++sealedUnderIt;
                    if (!plain || Parsed(*plain).code() != 300) ++wrong;
                }
            });
        }
        std::this_thread::sleep_for(30ms);
        server->rotateSessionKey();
        std::this_thread::sleep_for(30ms);
        stop = true;
        senders.clear();
        misserved += wrong;
        answered += sealedUnderIt;
        session = logIn(guest, guest);
    }
    EXPECT_GT(answered, kSenders);
    EXPECT_EQ(misserved, 0);
}

}  // namespace
}  // namespace server
