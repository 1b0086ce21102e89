/*
 * Calls static Java methods by name, passing strings and getting back nothing or one string. The
 * constructor looks up the classes once and keeps them; each call then opens a JavaScope, finds
 * the method by its signature and converts the values. Failures on the Java side end in silence or
 * in an empty optional, because the scope clears the exception as it closes.
 */
#include "game/app/jni/JniHost.h"

#include "game/app/jni/JavaStrings.h"

namespace veloria {
namespace {

constexpr auto kKakaoManagerClass = "com/kakao/common/KakaoManager";
constexpr auto kActivityClass = "com/veloria/game/AppActivity";
constexpr std::string_view kStringType = "Ljava/lang/String;";
constexpr jint kLocalReferences = 8;

/// JNI for the length of one call: attaches the thread if need be, and leaves no local reference and no pending
/// exception behind.
class JavaScope {
public:
    explicit JavaScope(JavaVM* vm) : vm(vm) {
        // Only a detached thread is attached. Within an outer scope the thread is already
        // attached, so the inner one leaves `attached` false and does not detach it too early.
        if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED) {
#ifdef __ANDROID__
            attached = vm->AttachCurrentThread(&env, nullptr) == JNI_OK;
#else
            // Android's jni.h declares this parameter as JNIEnv**, the desktop one as void**.
            attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK;
#endif
        }
        if (env) env->PushLocalFrame(kLocalReferences);
    }
    JavaScope(const JavaScope&) = delete;
    JavaScope& operator=(const JavaScope&) = delete;

    ~JavaScope() {
        if (!env) return;
        // Clean-up needs a valid `env`, so detaching comes last, and only where this scope did the
        // attaching.
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
        if (attached) vm->DetachCurrentThread();
    }

    // Null for a missing environment, class or method. An unknown method also raises a Java
    // exception, which the destructor clears.
    jmethodID findMethod(jclass owner, std::string_view name, const std::string& signature) const {
        return env && owner ? env->GetStaticMethodID(owner, std::string(name).c_str(), signature.c_str()) : nullptr;
    }

    JNIEnv* env = nullptr;

private:
    JavaVM* vm;
    bool attached = false;
};

// The local reference dies with the scope, hence the global one. On a thread attached from native
// code, FindClass on Android does not see the app's own classes, so the lookup belongs on a thread
// that came from Java.
jclass keepClass(JavaVM* vm, const char* path) {
    const JavaScope java(vm);
    const jclass found = java.env ? java.env->FindClass(path) : nullptr;
    return found ? static_cast<jclass>(java.env->NewGlobalRef(found)) : nullptr;
}

}  // namespace

JniHost::JniHost(JavaVM* vm)
    : vm(vm), kakaoManager(keepClass(vm, kKakaoManagerClass)), activity(keepClass(vm, kActivityClass)) {}

void JniHost::call(JavaClass owner, std::string_view method, const std::vector<std::string>& arguments) {
    std::string parameters;
    // Two arguments give "(Ljava/lang/String;Ljava/lang/String;)V"; the Java method must take just
    // that many strings and return void.
    for (std::size_t i = 0; i < arguments.size(); ++i) parameters += kStringType;

    const JavaScope java(vm);
    const jmethodID id = java.findMethod(classOf(owner), method, '(' + parameters + ")V");
    if (!id) return;
    std::vector<jvalue> values;
    for (const std::string& argument : arguments) {
        values.push_back({.l = toJavaString(java.env, argument)});
        // One failed conversion drops the whole call, as Java must not be entered with an
        // exception pending.
        if (!values.back().l) return;
    }
    java.env->CallStaticVoidMethodA(classOf(owner), id, values.data());
}

std::optional<std::string> JniHost::ask(JavaClass owner, std::string_view method) {
    const JavaScope java(vm);
    const jmethodID id = java.findMethod(classOf(owner), method, "()" + std::string(kStringType));
    if (!id) return std::nullopt;
    const jobject answer = java.env->CallStaticObjectMethod(classOf(owner), id);
    // A method that threw and one that returned null look alike to the caller; an empty string is
    // still an answer.
    if (java.env->ExceptionCheck() || !answer) return std::nullopt;
    // The copy is made before `java` is destroyed, while the reference to the answer is still
    // valid.
    return fromJavaString(java.env, static_cast<jstring>(answer));
}

}  // namespace veloria
