/*
 * Checks that starting over a data folder leaves the game's files to their owner alone and that
 * one program at a time can hold the folder. Start runs the real steps in their order, and
 * modesUnder then lists the permissions they left behind. Holder forks a second process, since a
 * rival for the lock has to be another program that can be killed. The fixture supplies a
 * temporary folder and a permissive umask, so tight modes can't come from the environment.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
using testing::Contains, testing::ElementsAre, testing::HasSubstr;

/// The mode of every folder and file under `folder`, the folder itself first, as "name 700".
std::vector<std::string> modesUnder(const fs::path& folder) {
    // A symbolic link is reported by its own mode, not its target's. The mask keeps only the
    // permission, set-id and sticky bits, and octal output turns 0700 into "700". The folder
    // relative to itself gives ".".
    const auto line = [&](const fs::path& path) {
        const auto mode = static_cast<unsigned>(fs::symlink_status(path).permissions() & fs::perms::all);
        return fmt::format("{} {:o}", fs::relative(path, folder).string(), mode);
    };
    std::vector<std::string> lines{line(folder)};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) lines.push_back(line(entry));
    // Directory iteration has no fixed order, so the entries are sorted to compare with a fixed
    // list. The first line is left out of the sort to keep the folder itself in front.
    std::ranges::sort(lines.begin() + 1, lines.end());
    return lines;
}

/// Starts what the desktop program starts over the data folder, and keeps it running.
struct Start {
    explicit Start(const fs::path& dataFolder)
        : lock(lockDataFolder(dataFolder)),
          gameFolder(openDataFolder(dataFolder)),
          server({dataFolder / kServerFolder, veloria::Installation::configured().key,
                  veloria::Installation::configured().iv}),
          deviceId(loadDeviceId(dataFolder / kDeviceIdFile)) {}

    // Members are built in this order and destroyed in reverse: the lock is taken before anything
    // in the folder is touched and let go only after the server has stopped.
    FolderLock lock;
    fs::path gameFolder;
    server::LocalServer server;
    std::string deviceId;
};

/// A second program on the data folder, which holds it until it is killed.
class Holder {
public:
    explicit Holder(const fs::path& folder) {
        // The child reports through this pipe: one byte says that it has the lock, and an end of
        // file without a byte says that it was refused.
        int ready[2];
        if (pipe(ready) != 0) throw std::runtime_error("no pipe");
        pid = fork();
        if (pid == 0) {
            try {
                const FolderLock lock = lockDataFolder(folder);
                // After the report the child sleeps inside the lock's scope, so the folder stays
                // held until a signal ends it.
                if (write(ready[1], "!", 1) == 1) pause();
            } catch (...) {
            }
            // The child is a copy of the test runner. Leaving by _exit keeps it from running the
            // runner's exit handlers or flushing its copied output a second time.
            _exit(EXIT_FAILURE);
        }
        // While the parent kept its own writing end open, the read below would never see the end
        // of file and would hang when the child is refused.
        close(ready[1]);
        char taken = 0;
        holds = read(ready[0], &taken, 1) == 1;
        close(ready[0]);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { kill(); }

    /// Ends it as a crash or SIGKILL would, with no chance to let go of anything itself.
    void kill() {
        // Taking the pid out makes a second call harmless, as when the destructor follows an
        // explicit kill. The check below also matters for a failed fork: signalling -1 would reach
        // every process that may be signalled, and 0 the whole process group.
        const pid_t process = std::exchange(pid, 0);
        if (process <= 0) return;
        ::kill(process, SIGKILL);
        // Waits until the process is really gone, so a caller may try the lock straight
        // afterwards, and leaves no zombie.
        waitpid(process, nullptr, 0);
    }

    bool holds = false;

private:
    pid_t pid = 0;
};

class DataFolder : public testing::Test {
protected:
    // The umask of a system that lets everyone read what is made, whatever the test runner's.
    DataFolder() : umaskBefore(umask(S_IWGRP | S_IWOTH)) {}
    ~DataFolder() override { umask(umaskBefore); }

    const support::TempFolder temp;
    const fs::path folder = fs::path(temp.path()) / "veloria";

private:
    // The umask belongs to the whole process, so the destructor has to put it back for the tests
    // that follow.
    mode_t umaskBefore;
};

TEST_F(DataFolder, AFirstStartMakesEverythingTheOwnersAlone) {
    const Start start(folder);
    EXPECT_EQ(start.gameFolder, folder / kGameFolder);
    EXPECT_THAT(modesUnder(folder),
                ElementsAre(". 700", "device-id 600", "game 700", "lock 600", "server 700", "server/server.db 600",
                            "server/server.db-shm 600", "server/server.db-wal 600"));
}

// The earlier start lives in its own block, so its lock and server are gone before the modes are
// loosened and the second start begins.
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
    // With the one foreign file taken out, the rest is compared as a complete list, so an
    // unexpected extra file fails the test too.
    std::erase(modes, "notes.txt 644");
    EXPECT_THAT(modes, ElementsAre(". 700", "device-id 600", "game 700", "game/_guest.dat 600", "game/notice_1.png 600",
                                   "lock 600", "server 700", "server/server.db 600", "server/server.db-shm 600",
                                   "server/server.db-wal 600"));
}

TEST_F(DataFolder, IsHeldByOneProgramAtATimeUntilItEndsHoweverItEnds) {
    Holder first(folder);
    ASSERT_TRUE(first.holds);
    // Taken while the first holder runs, to show that a refused program neither adds a file nor
    // changes a mode.
    const std::vector<std::string> before = modesUnder(folder);
    try {
        lockDataFolder(folder);
        ADD_FAILURE() << "a second program took the folder";
    } catch (const FolderInUse& refusal) {
        EXPECT_THAT(refusal.what(), HasSubstr(folder.string()));
    }
    EXPECT_EQ(modesUnder(folder), before);
    // The temporary Holder lasts until the end of the statement, and its destructor reaps the
    // child before the next step.
    EXPECT_FALSE(Holder(folder).holds);

    first.kill();
    EXPECT_TRUE(Holder(folder).holds);
    EXPECT_NO_THROW(lockDataFolder(folder));
}

// A program that the game opens, such as a browser for a notice's page, may stay long after the game has ended.
TEST_F(DataFolder, IsNotHeldByAProgramThatTheGameStarted) {
    pid_t program = 0;
    {
        // This lock ends with the block while the sleeping program runs on. If that program had
        // kept a share in the lock, the Holder below would be refused.
        const FolderLock lock = lockDataFolder(folder);
        const char* command[] = {"sleep", "60", nullptr};
        ASSERT_EQ(posix_spawnp(&program, command[0], nullptr, nullptr, const_cast<char**>(command), environ), 0);
    }
    EXPECT_TRUE(Holder(folder).holds);
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
}

}  // namespace
}  // namespace desktop
