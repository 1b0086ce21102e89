#pragma once

#include "baker/Files.h"

namespace baker {

/// Brings the folder `output` up to date with the asset sources in `sources`, and returns how many jobs that took.
/// Everything is baked again when `salt` changes. Throws std::runtime_error, naming file and entry, for a wrong source.
size_t bake(const Path& sources, const Path& output, std::string_view salt);

}  // namespace baker
