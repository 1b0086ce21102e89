#pragma once

#include <exception>

namespace veloria {

/// Tells on stderr that the JNI entry point named `entryPoint` ended in an exception, `what` if it is of a known kind.
void reportEscaped(const char* entryPoint, const char* what) noexcept;

/// Runs the body of the JNI entry point named `entryPoint`. An exception must not unwind into the Java VM, which would
/// end the app without a word, so it is reported on stderr. Returns whether `work` ran to its end. `work` is taken as
/// it is, so that nothing, not even wrapping it, can throw outside the try.
template <typename Work>
bool guarded(const char* entryPoint, Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        reportEscaped(entryPoint, error.what());
    } catch (...) {
        reportEscaped(entryPoint, nullptr);
    }
    return false;
}

}  // namespace veloria
