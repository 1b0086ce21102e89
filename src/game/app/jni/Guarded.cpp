/*
 * Prints one line per exception, with a fallback text because %s needs a non-null pointer.
 */
#include "game/app/jni/Guarded.h"

#include <cstdio>

namespace veloria {

void reportEscaped(const char* entryPoint, const char* what) noexcept {
    std::fprintf(stderr, "veloria: %s: %s\n", entryPoint, what ? what : "an exception of no known kind");
}

}  // namespace veloria
