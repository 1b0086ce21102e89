#pragma once

#include <string>

#include "server/content/Content.h"

namespace server {

/// How many different portraits there are.
inline constexpr int kPortraits = 60;

/// A small animal's face; no two people have the same.
std::string portraitPng(int person);
/// A poster in the proportions of the game's notice viewer.
std::string noticePng(const Notice& notice);

}  // namespace server
