#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/app/GameApp.h"
#include "game/app/StoreFiles.h"
#include "game/net/NewHttpRequest.h"
#include "server/LocalServer.h"
#include "support/engine/Harness.h"
#include "support/game/RecordingHost.h"

struct sqlite3;

namespace support {

/// How long a test's server waits for a game that has fallen silent in the middle of a request, or that takes long over
/// one. The game's transfer thread runs at the mercy of the machine, and the fixture waits for every reply however long
/// it takes, so the server must not give up first: hanging up on a thread held up by a loaded machine would cost the
/// game a resend, and with it a frame, and the rest of the test would take another way.
inline constexpr std::chrono::seconds kServerPatience = std::chrono::minutes(10);

/// All that outlives the engine: the server, the phone, and the application object.
struct GameSetting {
    GameSetting();

    /// The server's clock, in seconds since 1970. It stands still unless the test moves it.
    std::atomic<std::int64_t> serverTime = 1'800'000'000;
    server::LocalServer server;
    RecordingShell shell;
    RecordingHost host;
    std::unique_ptr<veloria::GameApp> game;  ///< the same as app()
};

/// Changes the first `from` among a file's bytes into `to`, of the same length, as a fault of the disk would.
void changeFileBytes(const std::string& path, std::string_view from, std::string_view to);

/// Another connection that holds a store's write lock while it lives, as another process may: the store can be read
/// and takes no change.
class StoreWriteLock {
public:
    explicit StoreWriteLock(veloria::Store store);
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;
    ~StoreWriteLock() { release(); }
    void release();

private:
    sqlite3* connection = nullptr;
};

/// While it lives, file modes bind the calling thread as they bind any user, also where the tests run as root: a file
/// that is read-only then takes no write.
class HeldToFileModes {
public:
    HeldToFileModes();
    HeldToFileModes(const HeldToFileModes&) = delete;
    HeldToFileModes& operator=(const HeldToFileModes&) = delete;
    ~HeldToFileModes();

private:
    std::uint32_t effective = 0;  ///< the thread's capabilities before
};

/// While it lives, no file of the process grows past `bytes`, as on a disk that is all but full: a write past it fails.
class FileSizeLimit {
public:
    /// Smaller than the seed of any store, so that none can be installed.
    static constexpr std::uint64_t kLessThanASeed = 4096;

    explicit FileSizeLimit(std::uint64_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    std::uint64_t before = 0;
    void (*signalHandler)(int) = nullptr;
};

/// The whole game, headless, with a fresh data folder, its own local server and the desktop host.
///
/// Before every frame it waits for the host's answers and for the next HTTP response, so a reply always takes exactly
/// one frame and a test does not depend on the speed of the machine.
///
///     server.editPlayer([](server::Player& player) { player.hearts = 0; });
///     logIn();
///     showAsWorldMap(Layer::create())->add(popup, {.tag = kInviteTag});
class GameFixture : public testing::Test, public GameSetting, public Harness {
public:
    enum class Login { Guest, Kakao };

    explicit GameFixture(const HarnessOptions& options = {});
    ~GameFixture() override;

    /// Launches the application; the title's first frame is on screen.
    void launch(Login login = Login::Guest);
    /// Launches and runs the real start-up: the title shows its start button, and all sheets are loaded.
    void logIn(Login login = Login::Guest);
    /// Runs the title that is on screen until its start button is there.
    void awaitStartButton();
    /// Taps the start button and runs until the world map has faded in.
    void enterWorldMap();
    /// Goes straight to the play scene with that stage document, at no cost.
    void enterPlay(int stage, const std::string& document);
    /// Ends the process, as it were: the data folder and the server stay, ready for another launch.
    void quit();

    /// Steps until no request is outstanding and every answer of the host has been delivered.
    void settle();

    /// Runs a new scene with `layer` under the tag of the world map or of play, where the host's answers look for it.
    template <class T>
    T* showAsWorldMap(T* layer) {
        return show(layer, {.tag = veloria::kWorldLayerTag});
    }
    template <class T>
    T* showAsPlay(T* layer) {
        return show(layer, {.tag = veloria::kPlayLayerTag});
    }

    /// Has the server answer the next `times` requests to `path` with `json`, and do nothing else.
    void replyWith(const std::string& path, const std::string& json, int times = 1);
    /// Fails the next `times` transfers to `path`.
    void failRequests(const std::string& path, int times = server::Fault::kAlways);
    /// The path of a URL that the server gave, for the two above.
    static std::string pathOf(const std::string& url) { return url.substr(url.find('/', std::strlen("http://"))); }

    /// The title of the fatal pop-up in the running scene; empty without one.
    static std::string fatalPopupTitle();

    /// Runs `action` while the store can be read but takes no change, as on a full disk.
    static void withFrozenStore(veloria::Store store, const std::function<void()>& action);

protected:
    void beforeFrame() override;

private:
    std::optional<veloria::NewHttpRequest> httpQueue{std::in_place};
};

}  // namespace support
