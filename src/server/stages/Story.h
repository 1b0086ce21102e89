#pragma once

#include <vector>

namespace server {

/// The game's numbers for its two speakers.
enum Speaker { kHeroine = 0, kReaper = 1 };

/// The game's numbers for what a speaker does meanwhile. The reaper knows only the first, and otherwise sulks.
enum Mood { kSpirited = 1, kDowncast = 2, kAfraid = 3, kCalm = 4 };

struct Line {
    Speaker speaker = kHeroine;
    const char* text = "";  ///< "<p>" breaks the line
    Mood mood = kCalm;
};

/// What is said over the board before play; no text unless the stage brings something new.
Line startMessage(int stage);

/// Empty but for the first stage of a world.
std::vector<Line> openingScene(int stage);
/// Empty but for the last stage of a world.
std::vector<Line> closingScene(int stage);

}  // namespace server
