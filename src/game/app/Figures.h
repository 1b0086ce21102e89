#pragma once

#include <string_view>

namespace veloria {

// The figures that more than one screen shows, for figure().
inline constexpr std::string_view kHeroineFigure = "king_5";
inline constexpr std::string_view kReaperFigure = "monster_5";
inline constexpr std::string_view kMonsterFigure = "monster_6";
inline constexpr std::string_view kNightKingFigure = "king_night";
/// The plain kind, the one that leaves stones, and the one that leaves ice.
inline constexpr std::string_view kMiniMonsterFigures[] = {"mini_mon_angry", "mini_mon_normal", "mini_mon_angry2"};

/// Documents name the heroine 0, and the reaper anything else.
constexpr std::string_view npcFigure(int npcIndex) { return npcIndex == 0 ? kHeroineFigure : kReaperFigure; }

}  // namespace veloria
