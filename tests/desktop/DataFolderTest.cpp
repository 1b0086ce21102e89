#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "desktop/DataFolder.h"
#include "desktop/DeviceId.h"
#include "game/app/Installation.h"
#include "server/LocalServer.h"
#include "support/engine/TempFolder.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using testing::Contains, testing::ElementsAre;

/// The mode of every folder and file under `folder`, the folder itself first, as "name 700".
std::vector<std::string> modesUnder(const fs::path& folder) {
    const auto line = [&](const fs::path& path) {
        const auto mode = static_cast<unsigned>(fs::symlink_status(path).permissions() & fs::perms::all);
        return fmt::format("{} {:o}", fs::relative(path, folder).string(), mode);
    };
    std::vector<std::string> lines{line(folder)};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) lines.push_back(line(entry));
    std::ranges::sort(lines.begin() + 1, lines.end());
    return lines;
}

/// Starts what the desktop program starts over the data folder, and keeps it running.
struct Start {
    explicit Start(const fs::path& dataFolder)
        : gameFolder(openDataFolder(dataFolder)),
          server({dataFolder / kServerFolder, veloria::Installation::configured().key,
                  veloria::Installation::configured().iv}),
          deviceId(loadDeviceId(dataFolder / kDeviceIdFile)) {}

    fs::path gameFolder;
    server::LocalServer server;
    std::string deviceId;
};

class DataFolder : public testing::Test {
protected:
    // The umask of a system that lets everyone read what is made, whatever the test runner's.
    DataFolder() : umaskBefore(umask(S_IWGRP | S_IWOTH)) {}
    ~DataFolder() override { umask(umaskBefore); }

    const support::TempFolder temp;
    const fs::path folder = fs::path(temp.path()) / "veloria";

private:
    mode_t umaskBefore;
};

TEST_F(DataFolder, AFirstStartMakesEverythingTheOwnersAlone) {
    const Start start(folder);
    EXPECT_EQ(start.gameFolder, folder / kGameFolder);
    EXPECT_THAT(modesUnder(folder),
                ElementsAre(". 700", "device-id 600", "game 700", "server 700", "server/server.db 600",
                            "server/server.db-shm 600", "server/server.db-wal 600"));
}

TEST_F(DataFolder, AStartOverFoldersAndFilesOpenToOthersLeavesThemToTheOwner) {
    { const Start earlier(folder); }
    std::ofstream(folder / kGameFolder / "_guest.dat") << "the guest token";
    std::ofstream(folder / kGameFolder / "notice_1.png") << "a download";
    std::ofstream(folder / "notes.txt") << "the player's own";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        fs::permissions(entry, entry.is_directory() ? fs::perms(0755) : fs::perms(0644));
    }
    fs::permissions(folder, fs::perms(0755));

    const Start start(folder);
    std::vector<std::string> modes = modesUnder(folder);
    EXPECT_THAT(modes, Contains("notes.txt 644")) << "not the game's to change";
    std::erase(modes, "notes.txt 644");
    EXPECT_THAT(modes, ElementsAre(". 700", "device-id 600", "game 700", "game/_guest.dat 600", "game/notice_1.png 600",
                                   "server 700", "server/server.db 600", "server/server.db-shm 600",
                                   "server/server.db-wal 600"));
}

}  // namespace
}  // namespace desktop
