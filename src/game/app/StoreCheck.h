#pragma once

#include "game/app/StoreFiles.h"

namespace veloria {

/// Whether a store that is there is damaged, so that the game's statements would fail on it for good: it is no
/// database, its pages are not whole, its tables are not as its seed has them (names compared as SQL compares them),
/// a row that the game finds by a fixed id is missing, or one of the game's statements fails on it, its changes
/// included, which run and are rolled back. A store that refuses a change because another process holds it, the disk
/// is full or its file's mode forbids writes is not damaged.
bool isDamaged(Store store);

}  // namespace veloria
