/*
 * Carries strings between C++ and Java as byte arrays, each conversion inside a local frame of its
 * own, so that repeated calls do not pile up references.
 */
#include "game/app/jni/JavaStrings.h"

namespace veloria {
namespace {

// Java does the transcoding: `new String(bytes, "UTF-8")` and `text.getBytes("UTF-8")`.
constexpr auto kStringClass = "java/lang/String";
constexpr auto kCharset = "UTF-8";
// toJavaString uses all four: the array, the class, the charset name and the result.
constexpr jint kLocalReferences = 4;

}  // namespace

jstring toJavaString(JNIEnv* env, std::string_view utf8) {
    if (env->PushLocalFrame(kLocalReferences) != JNI_OK) return nullptr;
    const auto size = static_cast<jsize>(utf8.size());
    jobject text = nullptr;
    // A null array means that Java ran out of memory; `text` then stays null and is returned so.
    if (const jbyteArray bytes = env->NewByteArray(size)) {
        env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(utf8.data()));
        const jclass type = env->FindClass(kStringClass);
        const jmethodID construct = env->GetMethodID(type, "<init>", "([BLjava/lang/String;)V");
        text = env->NewObject(type, construct, bytes, env->NewStringUTF(kCharset));
    }
    // Popping frees the helpers and hands the result over as a reference in the caller's frame.
    return static_cast<jstring>(env->PopLocalFrame(text));
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    // A pending exception forbids most JNI calls, so it is checked before the first of them.
    if (!text || env->ExceptionCheck() || env->PushLocalFrame(kLocalReferences) != JNI_OK) return {};
    const jmethodID getBytes = env->GetMethodID(env->GetObjectClass(text), "getBytes", "(Ljava/lang/String;)[B");
    const auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, env->NewStringUTF(kCharset)));
    std::string utf8;
    // If getBytes threw, there is no array to read; the result is empty and the exception stays
    // pending for the caller.
    if (!env->ExceptionCheck()) {
        const jsize size = env->GetArrayLength(bytes);
        utf8.resize(size);
        env->GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte*>(utf8.data()));
    }
    env->PopLocalFrame(nullptr);
    return utf8;
}

}  // namespace veloria
