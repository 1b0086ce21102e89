#pragma once

#include <filesystem>
#include <string>

namespace desktop {

/// Fifteen random digits, made on first use and kept in `file`.
std::string loadDeviceId(const std::filesystem::path& file);

}  // namespace desktop
