#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <variant>

#include "engine/core/Geometry.h"
#include "game/app/Installation.h"

namespace desktop {

struct Options {
    /// Without hosts, the local server is to be started.
    veloria::Installation installation = veloria::Installation::configured();
    std::filesystem::path dataDir;
    std::optional<engine::Size> size;
    bool kakao = false;
};

/// The options to play with, or the status to exit with once help, the version or an error has been written.
std::variant<Options, int> parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& error);

}  // namespace desktop
