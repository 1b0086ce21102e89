#pragma once

#include <string>

namespace support {

// Whole, valid pictures of one colour and of any size, written out directly: a few bytes for each thousand pixels,
// and no time to make even at 30000 x 20000. A decoder still takes the full size to read them.

/// Black, 8-bit RGB.
std::string blankPng(int width, int height);
/// Grey, baseline, one channel.
std::string blankJpeg(int width, int height);

}  // namespace support
