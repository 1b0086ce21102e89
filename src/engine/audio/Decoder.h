#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kSampleRate = 44100;
inline constexpr int kSoundChannels = 2;

/// A whole sound file as interleaved stereo at kSampleRate. One that cannot be decoded is reported and is empty.
std::vector<std::int16_t> decodeSound(const std::string& path);

}  // namespace engine
