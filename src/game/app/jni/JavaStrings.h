#pragma once

#include <jni.h>

#include <string>
#include <string_view>

// JNI's own "UTF" functions speak a variant that mangles emoji and zero bytes, and abort on a malformed text.
// Nicknames come from peers, so strings cross as real UTF-8.

namespace veloria {

/// A new local reference. Malformed bytes become U+FFFD.
jstring toJavaString(JNIEnv* env, std::string_view utf8);

/// UTF-8; empty for null.
std::string fromJavaString(JNIEnv* env, jstring text);

}  // namespace veloria
