#pragma once

#include "baker/Source.h"

namespace baker {

/// Rewrites a source file in memory until no <each>, <scatter> or `like` is left. assets/README.md describes them.
void expandTemplates(const Entry& root);

}  // namespace baker
