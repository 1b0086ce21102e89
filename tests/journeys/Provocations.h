#pragma once

#include <functional>
#include <span>

#include "journeys/Journey.h"

namespace veloria {

/// What in a reply tells the game that the server has acted.
enum class Success { Data, DoneCodeAndData, CodeAlone };

/// How a player makes the game send one request.
struct Provocation {
    const char* name;
    const char* path;
    /// Leads to the screen before, with a sound server. Empty for the requests of the start-up.
    std::function<void(Journey&)> approach;
    std::function<void(Journey&)> provoke;
    /// Whether the game has handed out what was asked for, where the wallet would not show it.
    std::function<bool()> granted = [] { return false; };
    Success success = Success::Data;
};

/// Every endpoint, once for each screen that treats its failure in a way of its own.
std::span<const Provocation> provocations();

}  // namespace veloria
