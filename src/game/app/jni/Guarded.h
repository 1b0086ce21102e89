#pragma once

#include <functional>

namespace veloria {

/// Runs the body of the JNI entry point named `entryPoint`. An exception must not unwind into the Java VM, which would
/// end the app without a word, so it is reported on stderr. Returns whether `work` ran to its end.
bool guarded(const char* entryPoint, const std::function<void()>& work) noexcept;

}  // namespace veloria
