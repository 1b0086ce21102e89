/*
 * Checks an HttpWorker over loopback connections to a ScriptedPeer, which plays back prepared
 * answers and records the requests. The fixture pushes requests to the worker and takes one
 * response per push, in the order of the pushes; downloads go to a folder made for the one test
 * and removed after it. Expectations look at the response packet, the peer's requests and the
 * files in the folder. In a packet the text comes second, the HTTP status third and success last.
 */
#include "game/net/HttpWorker.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "support/ScriptedPeer.h"

namespace veloria {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;
using namespace testing;
using Peer = support::ScriptedPeer;

class HttpWorkerTest : public Test {
protected:
    HttpWorkerTest() {
        // mkdtemp writes the unique name over the X's in place, so it needs this writable string.
        std::string pattern = TempDir() + "downloads-XXXXXX";
        folder = mkdtemp(pattern.data());
    }
    ~HttpWorkerTest() override { fs::remove_all(folder); }

    void post(const std::string& url, const std::string& body = "") { worker->push({.url = url, .requestData = body}); }

    void startDownload(std::vector<std::string> urls) {
        worker->push(
            {.requestType = HttpRequestPacketNew::Type::Download, .downloadUrls = urls, .downloadDir = folder});
    }

    bool download(std::vector<std::string> urls) {
        startDownload(std::move(urls));
        return next().succeed;
    }

    // Call it once per push: a list of downloads gives a single response, and one left untaken
    // would be handed to the next call.
    HttpResponsePacketNew next() {
        worker->awaitResponse();
        return worker->takeResponse().value();
    }

    /// By name, with their contents.
    std::map<std::string, std::string> filesInFolder() const {
        std::map<std::string, std::string> found;
        // The map sorts by name, which gives ElementsAre a fixed order. The >> stops at white
        // space, so contents served to these tests must have none.
        for (const fs::path& file : fs::directory_iterator(folder)) std::ifstream(file) >> found[file.filename()];
        return found;
    }

    fs::path folder;
    // An optional, so that a test can destroy the worker while it is still busy.
    std::optional<HttpWorker> worker{std::in_place};
};

TEST_F(HttpWorkerTest, CarriesBodiesWholeAndAnswersInOrder) {
    const std::string large = "a\0b"s + std::string(200'000, 'x');
    Peer peer({Peer::response(200, large), Peer::response(404, "gone"), Peer::response(201, "third")});
    post(peer.url("/1"), large);
    post(peer.url("/2"));
    post(peer.url("/3"));

    // Compared outside a matcher, so that a failure does not print 200,000 characters.
    EXPECT_TRUE(next().responseData == large);
    EXPECT_THAT(next(), FieldsAre(_, Ne("gone"), 404, false));
    EXPECT_THAT(next(), FieldsAre(_, "third", 201, true));
    EXPECT_TRUE(peer.requests()[0].ends_with("\r\n\r\n" + large));
    EXPECT_THAT(peer.requests()[1], StartsWith("POST /2 "));
    EXPECT_FALSE(worker->takeResponse());
}

TEST_F(HttpWorkerTest, ReportsARefusedConnection) {
    post(Peer({}).url("/"));
    EXPECT_THAT(next(), FieldsAre(_, Not(IsEmpty()), 0, false));
}

TEST_F(HttpWorkerTest, LoopbackIgnoresTheProxy) {
    Peer peer({Peer::response(200, "direct")});
    // With these exceptions unset, the bypass has to come from the worker itself; a request sent
    // to the proxy's port would not get the peer's answer.
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    setenv("http_proxy", "http://127.0.0.1:1", true);
    post(peer.url("/"));
    EXPECT_EQ(next().responseData, "direct");
}

TEST_F(HttpWorkerTest, DownloadsUntilTheFirstFailureAndKeepsOnlyWholeFiles) {
    const std::string cutShort = "HTTP/1.1 200 X\r\nContent-Length: 100\r\n\r\npart";
    Peer peer({Peer::response(200, "one"), Peer::response(404, "gone"), cutShort, Peer::response(200, "never")});

    // The 404 ends the list, so c.png is not requested and the cut answer goes to the second
    // download. That one gets 4 of 100 bytes and fails, leaving the earlier a.png as it was: 2 + 1
    // = 3 requests.
    EXPECT_FALSE(download({peer.url("/x/a.png"), peer.url("/b.png"), peer.url("/c.png")}));
    EXPECT_FALSE(download({peer.url("/a.png")}));

    EXPECT_THAT(filesInFolder(), ElementsAre(Pair("a.png", "one")));
    EXPECT_EQ(peer.requests().size(), 3u);
}

TEST_F(HttpWorkerTest, RefusesABodyLargerThanItsLargestAndKeepsNothingOfIt) {
    constexpr std::size_t kLargest = 1000;
    const std::string fits(kLargest, 'x'), tooLarge(kLargest + 1, 'x');
    // Without a length, the body runs to the end of the connection.
    const std::string undeclared = "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n" + std::string(300'000, 'x');
    for (const std::string& answer : {Peer::response(200, tooLarge), undeclared}) {
        // Two answers, one for the plain request and one for the download. Both fail although the
        // status stays 200, so callers have to look at success and not at the status alone.
        Peer peer({answer, answer});
        worker->push({.url = peer.url("/reply"), .largestBody = kLargest});
        EXPECT_THAT(next(), FieldsAre(_, HasSubstr("larger than 1000 bytes"), 200, false));
        worker->push({.requestType = HttpRequestPacketNew::Type::Download,
                      .downloadUrls = {peer.url("/a.png")},
                      .downloadDir = folder,
                      .largestBody = kLargest});
        EXPECT_THAT(next(), FieldsAre(_, HasSubstr("larger than"), 200, false));
        EXPECT_THAT(filesInFolder(), IsEmpty());
    }

    Peer peer({Peer::response(200, fits), Peer::response(200, fits)});
    worker->push({.url = peer.url("/reply"), .largestBody = kLargest});
    EXPECT_TRUE(next().responseData == fits);
    worker->push({.requestType = HttpRequestPacketNew::Type::Download,
                  .downloadUrls = {peer.url("/a.png")},
                  .downloadDir = folder,
                  .largestBody = kLargest});
    EXPECT_TRUE(next().succeed);
    EXPECT_THAT(filesInFolder(), ElementsAre(Pair("a.png", fits)));
}

TEST_F(HttpWorkerTest, RefusesNamesThatCouldHarmAStore) {
    Peer peer({Peer::response(200, "evil")});
    // The s suffix keeps the zero byte inside the last name. Capital letters do not get a name
    // through, nor do the -journal and -wal endings that SQLite adds to a database's name, and the
    // refusal comes before a request is sent.
    for (const std::string& name :
         {""s, "."s, ".."s, "_guest.dat"s, "_GUEST.DAT"s, "device_0.dat-journal"s, "_bdata.dat-wal"s, "a\0b"s}) {
        EXPECT_FALSE(download({peer.url("/" + name)})) << name;
    }
    EXPECT_THAT(peer.requests(), IsEmpty());
    EXPECT_THAT(filesInFolder(), IsEmpty());
}

TEST_F(HttpWorkerTest, SpeaksOnlyHttpAlsoWhenRedirected) {
    std::ofstream(folder / "secret") << "secret";
    const std::string local = "file://" + (folder / "secret").string();
    Peer other({"220 ready\r\n"});
    Peer peer({Peer::response(302, "", "Location: ftp://" + other.host() + "/b\r\n"),
               Peer::response(302, "moved", "Location: /real\r\n"), Peer::response(200, "picture")});

    post(local);
    EXPECT_THAT(next(), FieldsAre(_, HasSubstr("protocol"), 0, false));
    startDownload({peer.url("/a.png")});
    EXPECT_THAT(next(), FieldsAre(_, HasSubstr("protocol"), _, false));
    // A redirect that stays within HTTP is followed, and the file is named after the requested
    // URL, not after /real.
    EXPECT_TRUE(download({peer.url("/b.png")}));
    EXPECT_THAT(filesInFolder(), ElementsAre(Pair("b.png", "picture"), Key("secret")));
}

TEST_F(HttpWorkerTest, EndsAtOnceInTheMiddleOfATransfer) {
    Peer peer({Peer::kSilence, Peer::response(200, "never")});
    startDownload({peer.url("/a.png")});
    post(peer.url("/queued"));
    peer.requests(1);

    const auto start = std::chrono::steady_clock::now();
    // The queued request is dropped unsent, so the peer still counts one request afterwards.
    worker.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);  // the transfer's own time-out is 30 s
    EXPECT_EQ(peer.requests().size(), 1u);
    EXPECT_THAT(filesInFolder(), IsEmpty());
}

}  // namespace
}  // namespace veloria
