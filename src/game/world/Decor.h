#pragma once

#include "game/world/WorldLayout.h"

namespace veloria {

/// Loads the world's sheet and puts its painting and its moving scenery on the map node.
void addScenery(Node* mapNode, const WorldLayout& layout);

/// Drops the world's sheet and pictures from the caches.
void releaseScenery(const WorldLayout& layout);

/// Replaces the swaying sea, if the map has one, by one that stands still.
void stillTheSea(Node* mapNode);

/// Has a ring light up, swell to `peak` and fade, again and again.
void RingCallBack(Node* ring, float peak);

}  // namespace veloria
