/*
 * Runs the game against a local server and a recording host, and offers the faults that tests
 * inflict on its files and stores. The constructors only build the application: launch starts it,
 * and the log-in and map steps go on from there, running frames until the screen shows what they
 * expect. Before a frame, beforeFrame blocks until host and network have answered. The guards for
 * the store lock, the file modes and the file size make their change in the constructor and undo
 * it in the destructor.
 */
#include "support/game/GameFixture.h"

#include <fmt/core.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "game/Boot.h"
#include "game/app/FatalPopup.h"
#include "game/app/Stores.h"
#include "game/title/StartScene.h"

namespace support {
namespace {

using namespace veloria;

constexpr auto kDeviceId = "490154203237518";

// Only the two hosts differ from the configured installation, so the configured key and IV that
// GameSetting gives the server match the game's.
Installation installationOn(const server::LocalServer& server) {
    Installation installation = Installation::configured();
    installation.apiHost = installation.contentHost = server.host();
    return installation;
}

Node* layerWithTag(int tag) { return director().runningScene() ? director().runningScene()->child(tag) : nullptr; }

}  // namespace

void changeFileBytes(const std::string& path, std::string_view from, std::string_view to) {
    // With equal lengths every later byte keeps its offset: the content changes, the layout does
    // not.
    ASSERT_EQ(from.size(), to.size());
    std::optional<std::string> bytes = readFile(path);
    ASSERT_TRUE(bytes) << path;
    const std::size_t at = bytes->find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    bytes->replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << *bytes;
}

StoreWriteLock::StoreWriteLock(Store store) {
    const std::string path = files().writablePath(kStoreFiles[static_cast<std::size_t>(store)]);
    // Without SQLITE_OPEN_CREATE a missing store is an error here and does not come into being
    // empty.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << path;
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would put it off until the first
    // write.
    EXPECT_EQ(sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << path;
}

void StoreWriteLock::release() {
    if (!connection) return;
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    // The exchange leaves null behind, so the destructor does nothing after an early release.
    sqlite3_close(std::exchange(connection, nullptr));
}

namespace {

/// The capabilities of the calling thread alone: a thread's own are the ones that its file operations are judged by.
struct ThreadCapabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

    ThreadCapabilities() { EXPECT_EQ(syscall(SYS_capget, &header, data), 0); }
    void apply() { EXPECT_EQ(syscall(SYS_capset, &header, data), 0); }
};

}  // namespace

HeldToFileModes::HeldToFileModes() {
    ThreadCapabilities capabilities;
    effective = capabilities.data[0].effective;
    // Only the effective bit goes. The permitted set keeps it, and so the destructor may raise it
    // again. The first data word holds capabilities 0 to 31, this one among them.
    capabilities.data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    capabilities.apply();
}

HeldToFileModes::~HeldToFileModes() {
    ThreadCapabilities capabilities;
    capabilities.data[0].effective = effective;
    capabilities.apply();
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    rlimit limit{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    before = limit.rlim_cur;
    // The hard limit stays, since a process without privileges may raise its soft limit again only
    // up to that.
    limit.rlim_cur = bytes;
    signalHandler = std::signal(SIGXFSZ, SIG_IGN);  // else the write that meets the limit ends the process
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = before;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Last, so that no write can meet the limit with the old handler back in place.
    std::signal(SIGXFSZ, signalHandler);
}

// Members are built in the order of their declaration, and that order matters: the host takes the
// shell and the server, and the game takes the host and the server's address. The clock reads
// serverTime at each call, so a test can move the time while the server runs.
GameSetting::GameSetting()
    : server({.installationKey = Installation::configured().key,
              .installationIv = Installation::configured().iv,
              .clock = [this] { return serverTime.load(); },
              .patience = kServerPatience,
              .longestRequest = kServerPatience,
              .keepRequests = true}),
      host(kDeviceId, shell, &server),
      game(createGameApp(installationOn(server), host)) {}

GameFixture::GameFixture(const HarnessOptions& options) : Harness(options) {}

// An answer that came after the director had gone would reach the next test.
GameFixture::~GameFixture() { host.awaitAnswers(); }

void GameFixture::launch(Login login) {
    if (login == Login::Kakao) host.announceKakaoLogin();
    ASSERT_TRUE(game->applicationDidFinishLaunching());
    step();
}

void GameFixture::logIn(Login login) {
    launch(login);
    awaitStartButton();
}

void GameFixture::awaitStartButton() {
    const auto offered = [] {
        const Node* title = layerWithTag(kTitleLayerTag);
        return title && title->child(StartScene::kStartMenuTag);
    };
    ASSERT_TRUE(runUntil(offered)) << "the title says " << testing::PrintToString(shownTexts());
}

void GameFixture::enterWorldMap() {
    ASSERT_TRUE(runUntil([] { return findSprite("title_start_btn.png"); }));
    tapPicture("title_start_btn.png");
    ASSERT_TRUE(runUntil([] { return layerWithTag(kWorldLayerTag) && !director().isChangingScene(); }));
}

void GameFixture::enterPlay(int stage, const std::string& document) {
    game->stageDocument = document;
    game->playStage = stage;
    game->playToken = server.beginPlay(stage);
    director().replaceScene(game->scenes.play());
    step();
}

// Pending answers are drained first, lest one reach the next launch. The qualified call goes past
// RecordingHost, so the logout is not logged and also works while the host is silent. No HTTP
// queue exists while the engine restarts, and the old application is destroyed before its
// successor is built, which a plain assignment would not do.
void GameFixture::quit() {
    host.awaitAnswers();
    host.DesktopHost::call(JavaClass::KakaoManager, java::kLogout, {});
    httpQueue.reset();
    restartEngine();
    httpQueue.emplace();
    game.reset();
    game = createGameApp(installationOn(server), host);
}

void GameFixture::settle() {
    // An answer of the host may send a request, and a reply may ask the host: two quiet frames rule out both.
    int quietFrames = 0;
    const auto quiet = [&] {
        quietFrames = httpQueue->busy() ? 0 : quietFrames + 1;
        // Holds at the third idle check in a row; a busy one starts the count anew, as in 1, 2, 0,
        // 1, 2, 3.
        return quietFrames > 2;
    };
    ASSERT_TRUE(runUntil(quiet));
}

void GameFixture::replyWith(const std::string& path, const std::string& json, int times) {
    server.injectFault(path, {server::Fault::Kind::Reply, times, json});
}

void GameFixture::failRequests(const std::string& path, int times) {
    server.injectFault(path, {server::Fault::Kind::ServerError, times});
}

std::string GameFixture::fatalPopupTitle() {
    for (const Label* label : findAll<Label>()) {
        if (label->parent()->tag() == kFatalPopupTag) return label->text();
    }
    return {};
}

// The triggers are part of the store's schema, so they also stop writes from the game's own
// connection. They fire for each row: a statement that touches no row still succeeds.
void GameFixture::withFrozenStore(Store store, const std::function<void()>& action) {
    constexpr const char* kChanges[] = {"INSERT", "UPDATE", "DELETE"};
    for (const char* change : kChanges) {
        runStatement(store, fmt::format("CREATE TRIGGER frozen_{0} BEFORE {0} ON _DATA "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                                        change));
    }
    action();
    for (const char* change : kChanges) runStatement(store, fmt::format("DROP TRIGGER frozen_{}", change));
}

void GameFixture::beforeFrame() {
    // The host comes first because its answer may send a request, which the second wait then
    // covers in the same frame.
    host.awaitAnswers();
    httpQueue->awaitResponse();
}

}  // namespace support
