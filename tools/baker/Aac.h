#pragma once

#include <span>

#include "baker/Files.h"

namespace baker {

/// Samples in one AAC frame.
constexpr size_t kAacFrame = 1024;

/// Writes mono samples as AAC in an m4a file; equal samples give equal bytes. Throws std::runtime_error.
void writeAac(const Path& file, std::span<const float> samples, int sampleRate);

}  // namespace baker
