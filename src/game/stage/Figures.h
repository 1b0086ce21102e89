#pragma once

#include <string_view>

namespace veloria {

// The story's two figures, for figure().
inline constexpr std::string_view kHeroineFigure = "king_5";
inline constexpr std::string_view kReaperFigure = "monster_5";

/// Documents name the heroine 0, and the reaper anything else.
constexpr std::string_view npcFigure(int npcIndex) { return npcIndex == 0 ? kHeroineFigure : kReaperFigure; }

}  // namespace veloria
