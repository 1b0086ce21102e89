#pragma once

#include "game/app/StoreFiles.h"

namespace veloria {

/// Whether a store that is there is damaged, so that the game's statements would fail on it for good: it is no
/// database, or is not one that the game's statements work on as on its seed.
bool isDamaged(Store store);

}  // namespace veloria
