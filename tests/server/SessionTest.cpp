/*
 * Tests what surrounds the play itself: encryption, the configuration and pictures, logins and
 * tokens, what a server remembers or has lost, and faults injected on purpose. Most tests use the
 * server, guest and session that ServerTest has set up. Some put a LocalServer with other options
 * in its place, and from then on the old session no longer fits, so they log in or register first.
 * A login makes the earlier session stale; tests that want to go on store the new one in
 * `session`. One test drives libcurl directly, because it has to hold a connection open without
 * speaking.
 */
#include <curl/curl.h>
#include <gmock/gmock.h>

#include <chrono>
#include <set>
#include <thread>

#include "server/Client.h"

namespace server {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using Sessions = ServerTest;
using namespace std::chrono_literals;

constexpr auto kConfig = "/cdn/config/android/1_000_012_config.json";

// Keeps curl from writing the body to standard output. It has to return the full length, as curl
// takes a smaller number for a failed write and ends the transfer; the size of one element is
// always 1, so it can be left out.
std::size_t discard(char*, std::size_t, std::size_t length, void*) { return length; }

// Curl calls this once the connection stands and before it sends the request, which is just the
// gap in which the server hears nothing. Any value other than CURL_PREREQFUNC_OK would abort the
// transfer.
int keepSilent(void* silence, char*, char*, int, int) {
    std::this_thread::sleep_for(*static_cast<const std::chrono::milliseconds*>(silence));
    return CURL_PREREQFUNC_OK;
}

/// The status of a GET from a client that connects and then says nothing for that long, as a thread held up by a
/// loaded machine would; 0 if the server hung up.
long statusAfterSilence(const LocalServer& server, std::chrono::milliseconds silence) {
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, ("http://" + server.host() + kConfig).c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, keepSilent);
    // Curl keeps only the address. The parameter lives until this function returns, so it is still
    // there when the callback reads it.
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &silence);
    long status = 0;
    // The status is asked for only after a complete transfer; after a failure the 0 from above
    // stays.
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return status;
}

TEST(Cipher, MatchesThePublishedCbcVector) {
    const Cipher cipher("K34VFiiu0qar9xWICc9PPA==", "AAECAwQFBgcICQoLDA0ODw==");
    const std::string plain = fromBase64("a8G+4i5An5bpPX4Rc5MXKg==");
    const std::string sealed = cipher.encrypt(plain);
    // Compares the first block of 16 bytes only, so whatever the cipher puts after it doesn't
    // count here. The next line covers the whole text by turning it back.
    EXPECT_EQ(toBase64(fromBase64(sealed).substr(0, 16)), "dkmrrIEZskbO6Y6bEukZfQ==");
    EXPECT_EQ(cipher.decrypt(sealed), plain);
}

TEST_F(Sessions, TheConfigurationIsOneLineThatNamesThisServer) {
    const std::string file = get("http://" + server->host() + kConfig).body;
    // The first line break must be the last character, which rules out both a break further up and
    // a missing one at the end.
    EXPECT_EQ(file.find('\n'), file.size() - 1);
    EXPECT_LT(file.size(), 1024u);
    EXPECT_EQ(Parsed(file).text("/domain"), server->host());
    EXPECT_EQ(Parsed(file).number("/use"), 0);
    // Looks at the raw text, so the spelling without a space after the colon is fixed as well,
    // which parsing would not notice.
    EXPECT_THAT(file, HasSubstr(R"("gift_flg":true)"));
}

TEST_F(Sessions, EverybodyAndEveryNoticeHasAPictureOfTheirOwn) {
    const SamplePeople people = server->samplePeople();
    const Parsed list(post("/ssl/api/_select_notice.php", "device_info=quillmoor").body);
    EXPECT_EQ(list.number("/notices/1/sequenceNo"), 2);
    std::vector urls{people.localUser.pictureUrl, list.text("/notices/0/content"), list.text("/notices/1/content")};
    for (const auto& group : {people.appFriends, people.invitableFriends}) {
        for (const Person& person : group) urls.push_back(person.pictureUrl);
    }
    // Equal pictures fall together in the set, so its size matches the number of addresses only if
    // no two are alike. insert() returns the place of the stored picture, new or not, and that is
    // what gets checked for the start of a PNG.
    std::set<std::string> pictures;
    for (const std::string& url : urls)
        EXPECT_THAT(*pictures.insert(get(url).body).first, StartsWith("\x89PNG")) << url;
    EXPECT_EQ(pictures.size(), urls.size());
    EXPECT_EQ(get("http://" + server->host() + "/cdn/../server.db").status, 404);
}

TEST_F(Sessions, ListensOnOneLoopbackAddressOnly) {
    EXPECT_EQ(get("http://127.0.0.2:" + std::to_string(server->port()) + "/").status, 0);
}

TEST_F(Sessions, ANewAccountIsToldItsStartingStockAsText) {
    EXPECT_NE(session.key, kKey);
    const Parsed reply = userData();
    EXPECT_EQ(reply.number("/isNewDay"), 0);
    EXPECT_EQ(reply.size("/userDataClearStage"), 0);
    // _heartSlot0 holds the full number of hearts and not one slot of five. _star is the crystals,
    // while the stars won are in totalStar.
    const std::pair<const char*, const char*> expected[] = {
        {"_heartSlot0", "5"}, {"_heartSlot4", "0"}, {"_heartSlotBuffer", "0"},  {"_star", "30"},    {"_item3", "3"},
        {"_item9", "0"},      {"_level", "1"},      {"_world_open_index", "1"}, {"_tutorial", "0"}, {"totalStar", "0"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(reply.text(std::string("/userData/0/") + name), value) << name;
}

TEST_F(Sessions, ANewDayIsAnnouncedOnceWithTheCrystalsFromBeforeIt) {
    now += 24 * 3600;
    // The first reply of the day still shows 30 and the daily crystal is added after it, so the
    // second shows 31 and no new day.
    for (const auto& [newDay, crystals] : {std::pair{1, "30"}, {0, "31"}}) {
        const Parsed reply = userData();
        EXPECT_EQ(reply.number("/isNewDay"), newDay);
        EXPECT_EQ(reply.text("/userData/0/_star"), crystals);
    }
}

TEST_F(Sessions, TheResourceTableIsCurrentUntilTheKeyChanges) {
    const auto ask = [&](const std::string& hash) {
        return call("_selectResourceData", "selectResourceData", R"("hash":")" + hash + '"');
    };
    const std::string hash = ask("0").text("/hash");
    EXPECT_EQ(ask(hash).code(), 300);
    // The hash depends on the session key, so the same table counts as outdated after the change
    // and is sent with code 0. The login fetches the new key.
    server->rotateSessionKey();
    session = logIn(guest, guest);
    EXPECT_EQ(ask(hash).code(), 0);
}

TEST_F(Sessions, StrangersAndStaleTokensAreRefused) {
    const SamplePeople people = server->samplePeople();
    const std::string kakaoUser = std::to_string(people.localUser.userId);
    // In turn: an unknown id, a known guest with another's token, and a Kakao user whose id is
    // given in place of the access token.
    EXPECT_EQ(startSession("12345", "12345").code(), 1);
    EXPECT_EQ(startSession(guest, "12345").code(), 1);
    EXPECT_EQ(startSession(kakaoUser, kakaoUser).code(), 1);
    EXPECT_NE(logIn(kakaoUser, people.accessToken).account, session.account);

    // The result is dropped on purpose: `session` keeps its old token, which this login has made
    // stale.
    logIn(guest, guest);
    EXPECT_EQ(start(1).code(), 1);
    EXPECT_EQ(server->player(), Player{});
}

TEST_F(Sessions, BodiesThatCannotBeReadChangeNothing) {
    const Cipher cipher(session.key, session.iv);
    // An empty body, one that isn't Base64, one sealed with the installation's key instead of the
    // session's, an array where an object belongs, and 40,000 open brackets, which would take a
    // recursive parser very deep.
    for (const std::string& body : {std::string(), std::string("???"), Cipher(kKey, kIv).encrypt("{}"),
                                    cipher.encrypt("[1]"), cipher.encrypt(std::string(40'000, '['))}) {
        EXPECT_EQ(post("/api/_retryGame.php", body).status, 400);
    }
    // Any status but 200 will do, including 0 for a connection that was cut. An accepted request
    // would have cost five crystals and would show in the last line.
    EXPECT_NE(send("_retryGame", "reTryGame", R"("filler":")" + std::string(100'000, 'x') + '"').status, 200);
    EXPECT_EQ(call("_retryGame", "somethingElse").code(), 1);
    EXPECT_EQ(server->player(), Player{});
}

TEST_F(Sessions, EverythingSurvivesARestart) {
    play(1, 2, 400);
    start(2);
    call("_buyItem", "itemBuy", R"("itemNo":"0")");
    call("_changeTutorial", "changeTutorial", R"("index":4)");
    EXPECT_EQ(call("_change_message_blocked", "message_blocked", R"("message_blocked":1)")
                  .text("/message_blocked/0/message_blocked"),
              "1");
    restart();
    session = logIn(guest, guest);
    // The clear gave its heart back and stage 2 took one, so 4 remain and a full 1800 seconds are
    // running. The purchase turned 30 crystals into 11 and added three of item 0.
    EXPECT_EQ(server->player(), (Player{.hearts = 4,
                                        .heartTimer = 1800,
                                        .crystals = 11,
                                        .items = {6, 3, 3, 3},
                                        .stage = 2,
                                        .tutorial = 4,
                                        .messagesBlocked = 1}));
    EXPECT_EQ(userData().text("/userDataClearStage/0/_score"), "400");
}

TEST_F(Sessions, AfterWithdrawalTheSameGuestStartsAfresh) {
    play(1);
    EXPECT_EQ(call("_unregister", "unregister").code(), 0);
    EXPECT_EQ(userData().code(), 1);
    session = logIn(guest, guest);
    EXPECT_EQ(userData().size("/userDataClearStage"), 0);
}

// The state is lost while the game keeps its stores, and a neighbour logs in with a made-up id before the game does.
TEST_F(Sessions, AServerThatLostItsStateTakesBackOnlyTheGuestThatThisInstallationHolds) {
    for (const std::string& held : {guest, std::string()}) {
        // The empty first option is the folder, so nothing is loaded; the last is the guest that
        // the installation holds. The strangers try first, to show that coming early wins them
        // nothing. With no guest held, even the old one is refused.
        server = std::make_unique<LocalServer>(LocalServer::Options{{}, kKey, kIv, held});
        EXPECT_EQ(startSession("12345", "12345").code(), 1) << held;
        EXPECT_EQ(startSession("nobody", "nobody").code(), 1);
        EXPECT_EQ(startSession(guest, "12345").code(), 1);
        EXPECT_EQ(startSession(guest, guest).code(), held.empty() ? 1 : 0);
        EXPECT_NE(registerGuest(), guest);
    }
}

TEST_F(Sessions, AServerThatKnowsItsGuestsTakesNoOtherBack) {
    // The old server has to be gone before the new one opens the same folder. Assigning alone
    // would build the new one first, and both would use it at once.
    server.reset();
    server = std::make_unique<LocalServer>(LocalServer::Options{folder, kKey, kIv, "123456789"});
    EXPECT_EQ(startSession("123456789", "123456789").code(), 1);
    EXPECT_EQ(startSession(guest, guest).code(), 0);
}

TEST_F(Sessions, AnAccountArrangedBeforehandGoesToTheFirstWhoLogsIn) {
    server = std::make_unique<LocalServer>(LocalServer::Options{{}, kKey, kIv});
    server->clearStagesUpTo(21);
    // The first guest takes over the 21 clears and with them world 2; the second finds nothing
    // left and begins in world 1.
    for (const int clears : {21, 0}) {
        guest = registerGuest();
        session = logIn(guest, guest);
        EXPECT_EQ(userData().size("/userDataClearStage"), clears);
        EXPECT_EQ(server->player().world, clears > 0 ? 2 : 1);
    }
}

// The desktop's server hangs up on a client that keeps silent for two seconds; a test's must outwait the test's own
// threads, which a busy machine can hold up for longer.
TEST_F(Sessions, AServerWaitsForASilentClientAsLongAsItsPatience) {
    server = std::make_unique<LocalServer>(
        LocalServer::Options{.installationKey = kKey, .installationIv = kIv, .patience = 1min});
    // 2500 ms is more than the two seconds after which the desktop's server hangs up, and far less
    // than the minute allowed here.
    EXPECT_EQ(statusAfterSilence(*server, 2500ms), 200);
}

TEST_F(Sessions, FaultsHitInOrderAndOnlyADroppedReplyActs) {
    using enum Fault::Kind;
    const std::string path = "/api/_retryGame.php";
    // Faults queue up per path, and each request uses up one. Garbage still comes with status 200,
    // so only its body is wrong.
    for (const auto kind : {DropRequest, DropReply, ServerError, Garbage}) server->injectFault(path, {kind});
    // Answers two requests with this body, so the codes below are 7, 7 and then the real 0.
    server->injectFault(path, {Reply, 2, R"({"resultCode":7})"});
    for (const int status : {0, 0, 500, 200}) EXPECT_EQ(send("_retryGame", "reTryGame").status, status);
    for (const int code : {7, 7, 0}) EXPECT_EQ(call("_retryGame", "reTryGame").code(), code);
    // 30 - 5 - 5: the request whose reply was dropped did pay, and so did the last one. The count
    // of 7 includes the requests that got no answer.
    EXPECT_EQ(server->player().crystals, 20);
    EXPECT_EQ(server->requestCount(path), 7);
    EXPECT_THAT(server->requests(path).front(), HasSubstr("reTryGame"));
}

}  // namespace
}  // namespace server
