#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "desktop/CommandLine.h"
#include "desktop/DataFolder.h"
#include "desktop/DesktopHost.h"
#include "desktop/DeviceId.h"
#include "desktop/StoredGuest.h"
#include "game/Boot.h"
#include "server/LocalServer.h"

namespace {

namespace fs = std::filesystem;

/// Beside the program in a build tree, under share/ once installed.
fs::path findAssets() {
    const fs::path home = fs::read_symlink("/proc/self/exe").parent_path();
    for (const fs::path& folder : {home / "assets", home.parent_path() / "share/veloria"}) {
        if (fs::is_directory(folder)) return folder;
    }
    throw std::runtime_error("cannot find the assets beside " + home.string());
}

/// Downloads land beside the game's stores, so the server's state and the device id are kept out of that folder.
bool play(desktop::Options options) {
    const fs::path assets = findAssets();
    const desktop::FolderLock lock = desktop::lockDataFolder(options.dataDir);  // before anything there is touched
    const fs::path gameFolder = desktop::openDataFolder(options.dataDir);

    veloria::Installation& installation = options.installation;
    std::optional<server::LocalServer> server;
    if (installation.apiHost.empty()) {
        server.emplace(server::LocalServer::Options{options.dataDir / desktop::kServerFolder, installation.key,
                                                    installation.iv,
                                                    desktop::storedGuestToken(gameFolder, installation)});
        installation.apiHost = installation.contentHost = server->host();
    }

    desktop::SystemShell shell;
    desktop::DesktopHost host(desktop::loadDeviceId(options.dataDir / desktop::kDeviceIdFile), shell,
                              server ? &*server : nullptr);
    const auto game = veloria::createGameApp(installation, host);
    if (options.kakao) host.announceKakaoLogin();

    engine::WindowOptions window{.size = options.size};
    window.frameSize = options.size.value_or(window.frameSize);
    return veloria::runGame(*game, window, assets, gameFolder);
}

}  // namespace

int main(int argc, char** argv) try {
    std::signal(SIGPIPE, SIG_IGN);  // a peer that hangs up is an error of that transfer only
    umask(S_IRWXG | S_IRWXO);       // what the game keeps is the player's alone, also what a library writes for it
    const auto parsed = desktop::parseCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    return play(std::get<desktop::Options>(parsed)) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "veloria: " << error.what() << '\n';
    return EXIT_FAILURE;
}
