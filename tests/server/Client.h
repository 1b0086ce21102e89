#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/Crypto.h"
#include "server/LocalServer.h"

namespace server {

/// The start of a GET of `path`, followed by `lines` as they stand, which may or may not end the head.
std::string getHead(const std::string& lines, const std::string& path);
/// A whole POST as the game sends it.
std::string postRequest(const std::string& host, const std::string& path, const std::string& body);

/// A parsed reply. Members are named by JSON pointer, and a wrong type fails the test, as it would the game.
class Parsed {
public:
    explicit Parsed(const std::string& json) { document.Parse(json.c_str()); }

    int number(const std::string& pointer) const;
    std::string text(const std::string& pointer) const;
    bool truth(const std::string& pointer) const;
    int size(const std::string& pointer) const;
    int code() const { return number("/resultCode"); }

private:
    rapidjson::Document document;
};

/// A raw loopback connection to the server.
class Connection {
public:
    /// A client that never reads takes its reply in the smallest pieces it can ask for, as any local user may.
    enum class Reading { AsItComes, Never };

    explicit Connection(int port, Reading reading = Reading::AsItComes);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    /// Hangs up, with a reset rather than the stream's end if `reset`.
    void leave(bool reset);

    /// False once the server has hung up.
    bool send(std::string_view bytes);
    /// All that the server sent before it hung up; nothing if it has not hung up within `wait`.
    std::optional<std::string> reply(std::chrono::milliseconds wait) const;
    bool hungUpWithin(std::chrono::milliseconds wait) const { return reply(wait).has_value(); }
    /// Whether the server breaks the connection off within `wait`, told without reading anything.
    bool cutOffWithin(std::chrono::milliseconds wait) const;

private:
    int fd;
};

/// The status of a raw reply; 0 if there is none.
int statusOf(const std::optional<std::string>& reply);

struct Transfer {
    int status = 0;  ///< 0 if it broke off
    std::string body;
};

struct Session {
    std::string account;
    std::string token;
    std::string key;
    std::string iv;
};

/// A server with a clock of its own, and a guest logged in to it.
class ServerTest : public testing::Test {
protected:
    static constexpr const char* kKey = "MDEyMzQ1Njc4OWFiY2RlZg==";
    static constexpr const char* kIv = "ZmVkY2JhOTg3NjU0MzIxMA==";

    void SetUp() override;
    void TearDown() override;
    /// Stops the server and starts another on the same folder.
    void restart();

    Transfer get(const std::string& url) const;
    Transfer post(const std::string& path, const std::string& body) const;

    std::string registerGuest() const;
    Parsed startSession(const std::string& userId, const std::string& accessToken) const;
    Session logIn(const std::string& userId, const std::string& accessToken) const;

    /// `{ "wrapper": { account, token, fields }}`, encrypted in `session`.
    std::string sealed(const std::string& wrapper, const std::string& fields = "") const;
    /// Sends `sealed(wrapper, fields)` to "/api/<name>.php".
    Transfer send(const std::string& name, const std::string& wrapper, const std::string& fields = "") const;
    Parsed call(const std::string& name, const std::string& wrapper, const std::string& fields = "") const;

    Parsed userData() const { return call("_selectUserDataNew", "selectUserData"); }
    Parsed start(int stage) const;
    Parsed finish(const std::string& playToken, int stage, int stars, int score) const;
    Parsed play(int stage, int stars = 1, int score = 100) const;

    std::atomic<std::int64_t> now = 1'800'000'000;
    std::filesystem::path folder;
    std::unique_ptr<LocalServer> server;
    std::string guest;
    Session session;
};

}  // namespace server
