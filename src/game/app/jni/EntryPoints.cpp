// The native methods of com.kakao.common.KakaoDelegate.

#include <jni.h>

#include "game/app/KakaoDelegate.h"
#include "game/app/jni/Guarded.h"
#include "game/app/jni/JavaStrings.h"

using veloria::fromJavaString;
using veloria::guarded;

// The VM finds a native method by its exported symbol, so extern "C" must keep the name unmangled
// and the prefix must spell out the Java package and class. nativeLoginError becomes
// Java_com_kakao_common_KakaoDelegate_nativeLoginError.
#define ENTRY_POINT(name, ...) \
    extern "C" JNIEXPORT void JNICALL Java_com_kakao_common_KakaoDelegate_##name(__VA_ARGS__) noexcept

// One name serves three ends: the exported symbol, the KakaoDelegate method that is called and,
// through #name, the text in an error report.
#define WITHOUT_ARGUMENTS(name)                                 \
    ENTRY_POINT(name, JNIEnv*, jobject) {                       \
        guarded(#name, [] { veloria::KakaoDelegate::name(); }); \
    }

// The string is converted inside the lambda, so an exception from the conversion is caught too.
// `env` and `text` are valid only on this thread and during this call, which holds because
// guarded() runs the lambda at once.
#define WITH_ONE_STRING(name)                                                             \
    ENTRY_POINT(name, JNIEnv* env, jobject, jstring text) {                               \
        guarded(#name, [=] { veloria::KakaoDelegate::name(fromJavaString(env, text)); }); \
    }

// If converting one string leaves a Java exception pending, the one converted after it comes out
// empty.
#define WITH_TWO_STRINGS(name)                                                                                   \
    ENTRY_POINT(name, JNIEnv* env, jobject, jstring first, jstring second) {                                     \
        guarded(#name,                                                                                           \
                [=] { veloria::KakaoDelegate::name(fromJavaString(env, first), fromJavaString(env, second)); }); \
    }

// Each name has to match the Java declaration letter for letter, unusual spellings included, or
// the VM finds no implementation when Java calls the method.
WITHOUT_ARGUMENTS(nativeLoginComplete)
WITHOUT_ARGUMENTS(nativeLoginError)
WITH_TWO_STRINGS(nativeLocalUserComplete)
WITHOUT_ARGUMENTS(nativeLocalUserError)
WITH_ONE_STRING(nativeFriendCppFunc)
WITH_ONE_STRING(nativeAppFriendCppFunc)
WITHOUT_ARGUMENTS(nativeFriendLoadingFinish)

WITHOUT_ARGUMENTS(nativeSendHeartComplete)
WITH_ONE_STRING(nativeSendHeartFaile)
WITHOUT_ARGUMENTS(nativeSendGiveMeHeartComplete)
WITH_ONE_STRING(nativeSendGiveMeHeartFaile)
WITHOUT_ARGUMENTS(nativeSenInviteComplete)
WITH_ONE_STRING(nativeSendInviteFaile)

WITHOUT_ARGUMENTS(nativeBillingSystemDisabled)
WITHOUT_ARGUMENTS(nativeBillingSystemCancel)
WITH_TWO_STRINGS(nativeBillingFinshNotification)
