#pragma once

#include "game/world/WorldLayout.h"

namespace veloria {

inline constexpr std::string_view kGatePicture = "last_stage_btn.png";

/// Puts the world's stage buttons and its exit gate on the map node. They are pictures, not menu items: the heroine
/// walks onto them, and their tags tell whether they are open.
void addStageButtons(Node* mapNode, const WorldLayout& layout, int world);

/// Fades the stars beneath the cleared stages.
void fadeStarMarks(Node* mapNode, const WorldLayout& layout, bool in);

}  // namespace veloria
