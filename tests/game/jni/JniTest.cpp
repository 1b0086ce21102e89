// The library inside a real JVM that checks every JNI call. A process gets one JVM, so this is one test.

#include <gmock/gmock.h>
#include <jni.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/core/MainThread.h"
#include "game/app/GameApp.h"
#include "game/app/Host.h"
#include "game/app/MultiFunc.h"
#include "support/engine/Harness.h"
#include "support/game/ListeningLayer.h"

// The JVM handles its own segmentation faults and frees nothing at exit.
extern "C" const char* __asan_default_options() { return "handle_segv=0:detect_leaks=0"; }

namespace veloria {
namespace {

using namespace testing;

// A global, because the JVM calls its print hook as a plain C function that has no room for a
// context pointer.
std::string jvmComplaints;

// Stands in for the JVM's vfprintf, so what -Xcheck:jni has to say arrives here. The text is
// passed on to stderr and recorded; the record holds at most 1023 characters of one message, while
// the returned length is that of the whole.
jint JNICALL noteComplaint(FILE*, const char* format, va_list arguments) {
    char text[1024];
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    std::fputs(text, stderr);
    jvmComplaints += text;
    return length;
}

// Starts the JVM and offers one method for each part of the bridge. The parts share the JVM, the
// loaded library and Java's log of calls, so they depend on their order.
class JniTest : public Test {
protected:
    void SetUp() override {
        // optionString is a plain char* in the JNI headers, hence the casts. The last option
        // carries the hook in its second field.
        JavaVMOption options[] = {{const_cast<char*>("-Xcheck:jni")},
                                  {const_cast<char*>("-XX:+AllowUserSignalHandlers")},
                                  {const_cast<char*>("-XX:-UsePerfData")},
                                  {const_cast<char*>("-Djava.class.path=" VELORIA_JAVA_CLASSES)},
                                  {const_cast<char*>("-Dveloria.library=" VELORIA_LIBRARY)},
                                  {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(noteComplaint)}};
        // JNI_FALSE makes the JVM refuse to start on an option it does not know, instead of
        // dropping it silently.
        JavaVMInitArgs arguments{JNI_VERSION_1_8, std::size(options), options, JNI_FALSE};
        JavaVM* vm = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
        // Whatever the JVM printed while starting does not count against the bridge.
        jvmComplaints.clear();
        activity = env->FindClass("com/veloria/game/AppActivity");  // loads the library
        ASSERT_NE(activity, nullptr);
        ASSERT_NE(Application::current(), nullptr);
    }

    /// The calls that Java has seen since the last time, as "method|argument|argument".
    std::vector<std::string> takeCalls() {
        const jclass manager = env->FindClass("com/kakao/common/KakaoManager");
        // The log comes as bytes, not as a Java string: JNI's UTF functions use modified UTF-8,
        // which writes 😀 as two three-byte surrogates and would not match the literals below.
        const auto bytes = static_cast<jbyteArray>(
            env->CallStaticObjectMethod(manager, env->GetStaticMethodID(manager, "takeLog", "()[B")));
        EXPECT_FALSE(env->ExceptionCheck());
        std::string text(env->GetArrayLength(bytes), '\0');
        // This copies the bytes into text, so there is no array to release.
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
        std::vector<std::string> calls;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) calls.push_back(line);
        return calls;
    }

    /// AppActivity.nativeRun with the baked assets; it plays until a main-thread task ends or breaks the run.
    bool run(jstring writableDirectory) {
        // Both must be set before the run brings up video and sound, so that neither a display nor
        // a sound device is needed.
        setenv("SDL_VIDEODRIVER", "offscreen", true);
        setenv("SDL_AUDIODRIVER", "dummy", true);
        const jmethodID run = env->GetStaticMethodID(activity, "nativeRun", "(Ljava/lang/String;Ljava/lang/String;)Z");
        const bool played = env->CallStaticBooleanMethod(
            activity, run, env->NewStringUTF(support::bakedAssetRoot().c_str()), writableDirectory);
        // A C++ exception in the run has to come back as false and may not leave a Java exception
        // pending.
        EXPECT_FALSE(env->ExceptionCheck());
        return played;
    }

    void checkRefusedFolders() {
        const support::TempFolder folder;
        const std::filesystem::path before = std::filesystem::current_path();
        // The empty folder becomes the working directory, so a file written through a null, empty
        // or relative path would show up in it.
        std::filesystem::current_path(folder.path());
        for (const jstring writable : {jstring(nullptr), env->NewStringUTF(""), env->NewStringUTF("relative")}) {
            runOnMainThread([] { director().end(); });  // a run that should not have begun ends at once
            EXPECT_FALSE(run(writable));
            // A refused run does not get to its tasks. Left in the queue, this end() would cut
            // short a later run.
            discardMainThreadTasks();
        }
        std::filesystem::current_path(before);
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "no store in the working directory";
        EXPECT_THAT(takeCalls(), IsEmpty()) << "the game did not start";
    }

    void checkLaunch() {
        const support::TempFolder folder;
        // The task is queued before the run, because nativeRun returns no sooner than the game
        // ends.
        runOnMainThread([] { director().end(); });
        EXPECT_TRUE(run(env->NewStringUTF(folder.path().c_str())));
        EXPECT_THAT(takeCalls(),
                    ElementsAre("get_android_syste_os_version", "Notification_Android_Cancel_Popup", "getIMEI"));
        // The id came from Java, and its last character lies outside the basic plane, so it shows
        // that surrogate pairs survive the way in.
        EXPECT_EQ(app().userId, "기기😀");
    }

    void checkExceptionInARun() {
        const support::TempFolder folder;
        // Static, so the lambda needs no capture and would hold no dangling reference if its task
        // ran late.
        static bool thrown = false;
        runOnMainThread([] {
            thrown = true;
            throw std::runtime_error("a fault in a frame");
        });
        EXPECT_FALSE(run(env->NewStringUTF(folder.path().c_str()))) << "the failure is told, and Java goes on";
        EXPECT_TRUE(thrown);
        // Empties the log, since this launch has made calls too and the next check compares the
        // complete list.
        takeCalls();
    }

    // Goes through the calls from C++ to Java and compares name, arguments and order. The awkward
    // arguments are the point: \xff is not valid UTF-8 and arrives as U+FFFD, and an empty string
    // still counts as an argument, which gives "3|".
    void checkOutwardCalls() {
        using namespace MultiFunc;
        KakaoPurchase("veloria_1");
        kakaoLogin();
        kakaoLocalUser();
        kakaoFriends();
        kakaoLogout();
        kakaoUnregister();
        KakaoManager_sendHeartMessage("1", "별님😀");
        KakaoManager_sendGiveMeHeartMessage("2", "bad\xff");
        KakaoManager_sendInvitationMessage("3", "");
        sendEmailMessage("a@b", "문의", "내용");
        notification_android_popup("600");
        sendDeviceToken("911", "5");
        exit_back_buttion_touch_android();
        app().get_device_token_jni("12");
        app().KakaoManager_search_url("http://a");
        // A JNIEnv belongs to one thread, so the host has to attach this one before it can call.
        // Joining at once fixes the place of the entry in the log.
        std::thread([] { app().KakaoManager_cafe_url("from a thread that Java does not know"); }).join();
        // A failed method lookup leaves a Java exception pending. The host has to clear it, or the
        // JNI calls after it would draw complaints.
        app().host.call(JavaClass::Activity, "missingMethod", {"x"});
        EXPECT_EQ(app().host.ask(JavaClass::Activity, "missingMethod"), std::nullopt);

        EXPECT_THAT(takeCalls(),
                    ElementsAre("KakaoManager_Purchase|veloria_1", "KakaoManager_LoginKakao", "KakaoManager_LocalUser",
                                "KakaoManager_getFriendsKaKao", "KakaoManager_Logout", "KakaoManager_Unregister",
                                "KakaoManager_SendHaertMsg|1|별님😀", "KakaoManager_SendGiveMeHaertMsg|2|bad\uFFFD",
                                "KakaoManager_SendInviteMsg|3|", "KakaoManager_SendEmailMessage|a@b|문의|내용",
                                "Notification_Android_Popup|600", "Jni_sendDeviceToken|911|5",
                                "Jni_exit_back_buttion_touch_android|0", "_getDeviceToken|12", "search_url|http://a",
                                "search_cafe_url|from a thread that Java does not know"));
    }

    void checkEntryPoints() {
        // Declared before the harness, so that it outlives the layers that write into it.
        std::vector<std::string> heard;
        support::Harness harness;
        Node* title = harness.show(make<support::ListeningLayer>(heard), {.tag = kTitleLayerTag});
        title->parent()->add(make<support::ListeningLayer>(heard)->withPopups(), {.tag = kWorldLayerTag});

        const jclass delegate = env->FindClass("com/kakao/common/KakaoDelegate");
        // Java plays through its answers in one go. The native entry points may just queue the
        // work, which is why nothing is heard until the step.
        env->CallStaticVoidMethod(delegate, env->GetStaticMethodID(delegate, "answerEverything", "()V"));
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_THAT(heard, IsEmpty()) << "the work belongs on the main thread";
        harness.step();
        EXPECT_THAT(heard, ElementsAre("1 logged in", "1 not logged in", "1 user 별님😀 token", "1 not logged in",
                                       "1 invitable A", "1 friend B", "1 no more friends", "2030 sent",
                                       "2030 failed -16", "2037 sent", "2037 failed 0", "2031 sent", "2031 failed 0",
                                       "2019 no billing", "2019 no billing", "2019 bought 영수증 서명"));
    }

    // Valid just on the thread that created the JVM.
    JNIEnv* env = nullptr;
    // A local reference. The test is not called from Java, so no returning native frame releases
    // it.
    jclass activity = nullptr;
};

TEST_F(JniTest, TheBridgeWorksInBothDirections) {
    // The refused folders come first, because they expect that the game has not made a single call
    // yet. The complaints are compared last and so cover all the parts.
    checkRefusedFolders();
    checkLaunch();
    checkExceptionInARun();
    checkOutwardCalls();
    checkEntryPoints();
    EXPECT_EQ(jvmComplaints, "");
}

}  // namespace
}  // namespace veloria
