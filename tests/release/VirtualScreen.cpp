/*
 * Runs child processes and an Xvfb display that a test drives from outside: pictures come from the
 * framebuffer file Xvfb keeps in the screen's folder, and input goes through xdotool. The
 * constructor exports DISPLAY, so it has to finish before xdotool or the program under test
 * starts. Strokes and key presses wait for their xdotool to end, so input arrives in the order of
 * the calls.
 */
#include "release/VirtualScreen.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include "engine/core/Files.h"

namespace support {

using namespace std::chrono_literals;

Process::Process(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + command[0]);
    }
}

Process::~Process() {
    // Once reaped, the pid may belong to another process, so it is signalled only before that.
    if (!exitStatus()) ::kill(pid, SIGTERM);
    exitStatus(true);
}

void Process::kill() {
    if (!exitStatus()) ::kill(pid, SIGKILL);
    exitStatus(true);
}

std::optional<int> Process::exitStatus(bool wait) {
    int report = 0;
    // A child can be reaped just once, so its first report is kept for later calls; with WNOHANG,
    // waitpid returns 0 while the child runs and the status stays empty.
    if (!status && waitpid(pid, &report, wait ? 0 : WNOHANG) == pid)
        status = WIFEXITED(report) ? WEXITSTATUS(report) : -1;
    return status;
}

// The server picks a free display number, writes it to a file, and keeps its pixels in another.
VirtualScreen::VirtualScreen(int width, int height)
    : width(width),
      height(height),
      server({"sh", "-c", R"(exec Xvfb -displayfd 1 -noreset -nocursor -fbdir "$0" -screen 0 "$1" >"$0/display")",
              folder.path(), fmt::format("{}x{}x24", width, height)}) {
    std::string number;
    // The file may be absent or half written at first; the newline shows that the number is
    // complete.
    while (!(number = engine::readFile(folder.path("display")).value_or("")).ends_with('\n')) {
        if (server.exitStatus()) throw std::runtime_error("Xvfb did not start");
        std::this_thread::sleep_for(20ms);
    }
    number.pop_back();
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

engine::Image VirtualScreen::look() const {
    engine::Image image(width, height);
    const std::string dump = engine::readFile(folder.path("Xvfb_screen0")).value();
    const char* blueFirst = dump.data() + dump.size() - image.pixels.size();  // the pixels follow a header
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::size_t channel = i % engine::Image::kChannels;
        // Swaps blue and red: channel 0 reads two bytes ahead, 1 its own byte, 2 two bytes back.
        image.pixels[i] = channel == 3 ? 255 : blueFirst[i + 2 - 2 * channel];
    }
    return image;
}

void VirtualScreen::stroke(const std::vector<engine::Vec2>& points) {
    std::vector<std::string> command{"xdotool"};
    for (const engine::Vec2& point : points) {
        command.insert(command.end(), {"mousemove", fmt::format("{:.0f}", point.x), fmt::format("{:.0f}", point.y)});
        if (&point == &points.front()) command.insert(command.end(), {"mousedown", "1"});
        command.insert(command.end(), {"sleep", "0.06"});
    }
    command.insert(command.end(), {"mouseup", "1"});
    Process(command).exitStatus(true);
}

void VirtualScreen::pressEscape() { Process({"xdotool", "key", "Escape"}).exitStatus(true); }

}  // namespace support
