#include "game/app/jni/Guarded.h"

#include <cstdio>
#include <exception>

namespace veloria {

bool guarded(const char* entryPoint, const std::function<void()>& work) noexcept {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "veloria: %s: %s\n", entryPoint, error.what());
    } catch (...) {
        std::fprintf(stderr, "veloria: %s: an exception of no known kind\n", entryPoint);
    }
    return false;
}

}  // namespace veloria
