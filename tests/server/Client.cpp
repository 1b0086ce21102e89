/*
 * Talks to a local server in two ways: whole HTTP transfers through curl, and raw loopback sockets
 * for clients that send partial requests, do not read or hang up. The fixture starts a server on a
 * fresh folder, registers a guest and logs it in; the session this yields then supplies the keys
 * and tokens with which later calls are sealed and their replies opened. Replies are read by JSON
 * pointer, and a missing or mistyped value throws.
 */
#include "server/Client.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <rapidjson/pointer.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {
namespace {

/// The game's own limit for a transfer.
constexpr long kTransferSeconds = 30;

// Appends one piece of the reply, which curl may deliver in many; returning any other count than
// the one received would make curl abort the transfer.
std::size_t collect(char* data, std::size_t, std::size_t length, void* body) {
    static_cast<std::string*>(body)->append(data, length);
    return length;
}

// Posts if there is a body, else gets. The status stays 0 if the transfer fails, even when part of
// a body has arrived. Curl does not copy the posted text, so it must outlive the call, and its
// length is taken up to the first zero byte.
Transfer transfer(const std::string& url, const std::string* body) {
    Transfer result;
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const char* line : {"AppOs: ANDROID", "AppVersion : 1.000.012", "Content-Type: application/cipher"}) {
        headers = curl_slist_append(headers, line);
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferSeconds);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

// The type check comes in as a member function, so that one lookup serves every kind of value. The
// result points into the document and is valid only as long as that is.
const rapidjson::Value& member(const rapidjson::Value& root, const std::string& pointer,
                               bool (rapidjson::Value::*hasType)() const) {
    const rapidjson::Value* value = rapidjson::Pointer(pointer.c_str()).Get(root);
    if (!value || !(value->*hasType)()) throw std::runtime_error(pointer + " is missing or of another type");
    return *value;
}

}  // namespace

// Leaves out the blank line that ends a head, so the server still waits for more; a caller that
// wants a complete request ends its lines with an extra CRLF.
std::string getHead(const std::string& lines, const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\n" + lines;
}

std::string postRequest(const std::string& host, const std::string& path, const std::string& body) {
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: {}\r\nContent-Type: application/cipher\r\nContent-Length: {}\r\n\r\n{}", path, host,
        body.size(), body);
}

Connection::Connection(int port, Reading reading) : fd(socket(AF_INET, SOCK_STREAM, 0)) {
    const sockaddr_in address{.sin_family = AF_INET,
                              .sin_port = htons(static_cast<std::uint16_t>(port)),
                              .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const int window = 1;
    const int segment = 88;
    // Both sizes are set before connecting, since the handshake announces them to the server. The
    // kernel raises a buffer of 1 byte to its own minimum.
    if (reading == Reading::Never && (setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window) != 0 ||
                                      setsockopt(fd, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment) != 0))
        throw std::runtime_error("cannot shrink the window");
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect");
}

Connection::~Connection() { leave(false); }

// With a linger time of zero, close resets the connection instead of ending it in order. The
// descriptor becomes -1, so leaving again, as the destructor does, closes nothing twice.
void Connection::leave(bool reset) {
    const linger abort{.l_onoff = 1, .l_linger = 0};
    if (reset) setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    if (fd >= 0) close(std::exchange(fd, -1));
}

bool Connection::send(std::string_view bytes) {
    // MSG_NOSIGNAL turns a connection that the server has closed into a false result, where
    // SIGPIPE would end the test program. A partial send counts as failure too.
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Collects bytes until the server ends or resets the connection, and returns what came, perhaps
// nothing but an empty string. If the connection is still open when the wait is over, the result
// is empty and the bytes read so far are dropped.
std::optional<std::string> Connection::reply(std::chrono::milliseconds wait) const {
    using Clock = std::chrono::steady_clock;
    std::string bytes;
    for (const auto end = Clock::now() + wait;;) {
        // The deadline covers the whole reply, not each piece. Rounding up makes 0.4 ms left a
        // poll of 1 ms rather than of 0, which would not wait.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        pollfd watched{fd, POLLIN, 0};
        if (left < std::chrono::milliseconds(0) || poll(&watched, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

bool Connection::cutOffWithin(std::chrono::milliseconds wait) const {
    // Poll reports hang-ups and errors unasked; with no events requested, unread bytes do not end
    // the wait.
    pollfd watched{fd, 0, 0};
    return poll(&watched, 1, static_cast<int>(wait.count())) > 0 && (watched.revents & (POLLHUP | POLLERR));
}

int statusOf(const std::optional<std::string>& reply) {
    // The code follows the nine characters of the prefix: "HTTP/1.1 200 OK" gives 200. No reply,
    // or one that begins otherwise, gives 0.
    return reply && reply->starts_with("HTTP/1.1 ") ? std::stoi(reply->substr(9, 3)) : 0;
}

int Parsed::number(const std::string& pointer) const {
    return member(document, pointer, &rapidjson::Value::IsInt).GetInt();
}

std::string Parsed::text(const std::string& pointer) const {
    return member(document, pointer, &rapidjson::Value::IsString).GetString();
}

bool Parsed::truth(const std::string& pointer) const {
    return member(document, pointer, &rapidjson::Value::IsBool).GetBool();
}

int Parsed::size(const std::string& pointer) const {
    return static_cast<int>(member(document, pointer, &rapidjson::Value::IsArray).Size());
}

// The server has to run before the guest can register, and the guest's token then serves as both
// user id and access token.
void ServerTest::SetUp() {
    folder = std::filesystem::temp_directory_path() / fmt::format("veloria-server-{}", randomToken());
    restart();
    guest = registerGuest();
    session = logIn(guest, guest);
}

void ServerTest::TearDown() {
    server.reset();
    remove_all(folder);
}

void ServerTest::restart() {
    // The old server is destroyed first, so that two never share the folder. The folder itself
    // stays, so the new server starts from what the old one left there.
    server.reset();
    server = std::make_unique<LocalServer>(LocalServer::Options{.dataFolder = folder,
                                                                .installationKey = kKey,
                                                                .installationIv = kIv,
                                                                .clock = [this] { return now.load(); },
                                                                .keepRequests = true});
}

Transfer ServerTest::get(const std::string& url) const { return transfer(url, nullptr); }

Transfer ServerTest::post(const std::string& path, const std::string& body) const {
    return transfer("http://" + server->host() + path, &body);
}

// No session exists yet, so this exchange is encrypted with the installation's key and vector.
std::string ServerTest::registerGuest() const {
    const Cipher cipher(kKey, kIv);
    const Transfer answer = post("/ssl/api/_guest.php", cipher.encrypt(R"({ "KakaoUserId": { "KakaoUserId" : "0" }})"));
    const Parsed reply(cipher.decrypt(answer.body).value());
    EXPECT_EQ(reply.code(), 300);
    return std::to_string(reply.number("/guestToken"));
}

// Body and reply both travel as plain JSON here, since the reply is what brings the session's own
// key.
Parsed ServerTest::startSession(const std::string& userId, const std::string& accessToken) const {
    const auto body = fmt::format(R"({{"KakaoUserId":"{}","channelAccessToken":"{}" }})", userId, accessToken);
    return Parsed(post("/ssl/api/_sectionStartNew.php", body).body);
}

Session ServerTest::logIn(const std::string& userId, const std::string& accessToken) const {
    const Parsed reply = startSession(userId, accessToken);
    return {reply.text("/NewaccountSeq"), reply.text("/sectionToken"), reply.text("/cryptoKey"),
            reply.text("/initialVector")};
}

// The fields are spliced in as raw JSON members without braces: "a":1 ends up after the session
// token, behind a comma. Account and token go in unquoted, so their text must be valid JSON by
// itself, such as digits.
std::string ServerTest::sealed(const std::string& wrapper, const std::string& fields) const {
    const auto body = fmt::format(R"({{ "{}": {{ "accountSeq":{}, "sessionToken" : {}{}{} }}}})", wrapper,
                                  session.account, session.token, fields.empty() ? "" : ", ", fields);
    return Cipher(session.key, session.iv).encrypt(body);
}

Transfer ServerTest::send(const std::string& name, const std::string& wrapper, const std::string& fields) const {
    return post("/api/" + name + ".php", sealed(wrapper, fields));
}

Parsed ServerTest::call(const std::string& name, const std::string& wrapper, const std::string& fields) const {
    return Parsed(Cipher(session.key, session.iv).decrypt(send(name, wrapper, fields).body).value());
}

Parsed ServerTest::start(int stage) const {
    return call("_startPlay_new", "startPlay", fmt::format(R"("StartStageNumber" : {}, "RestartFlg" : 0)", stage));
}

// The play token must come from the reply to a start, as play() passes it on. Stage 1 reports
// tutorial 2, other stages 0.
Parsed ServerTest::finish(const std::string& playToken, int stage, int stars, int score) const {
    return call(
        "_savePlayData", "savePlayData",
        fmt::format(R"("playToken":{}, "resultScore":{}, "stageNum":{}, "resultStar":{}, "clearType":1, "tutorial":{})",
                    playToken, score, stage, stars, stage == 1 ? 2 : 0));
}

Parsed ServerTest::play(int stage, int stars, int score) const {
    return finish(start(stage).text("/userData/0/playToken"), stage, stars, score);
}

}  // namespace server
