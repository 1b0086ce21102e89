/*
 * Builds the application with its scene factories, runs the main loop around it, and gives Java
 * two entry points to reach both. Loading the library creates one host and one game with static
 * lifetime. A later nativeRun call finds that game through app() and plays it on the calling
 * thread, so the load has to come first.
 */
#include "game/Boot.h"

#include <jni.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "game/app/jni/Guarded.h"
#include "game/app/jni/JavaStrings.h"
#include "game/app/jni/JniHost.h"
#include "game/net/NewHttpRequest.h"
#include "game/play/PlayLayer.h"
#include "game/title/StartScene.h"
#include "game/world/WorldScene.h"

namespace veloria {

std::unique_ptr<GameApp> createGameApp(Installation installation, Host& host) {
    const SceneFactories scenes{
        .title = StartScene::createScene, .world = WorldScene::createScene, .play = PlayLayer::createScene};
    return std::make_unique<GameApp>(std::move(installation), host, scenes);
}

bool runGame(GameApp& game, WindowOptions windowOptions, const std::string& assetRoot,
             const std::string& writableDirectory) {
    windowOptions.title = "veloria";
    // Set before the window is built, because the window takes its options in the constructor.
    windowOptions.attributes = game.glContextAttributes();
    Window window(windowOptions);
    // Locals are destroyed in reverse order: the request queue goes first, then the director, then
    // the window. The game belongs to the caller and outlasts all three.
    Director director({windowOptions.frameSize, assetRoot, writableDirectory, std::random_device()()});
    NewHttpRequest httpQueue;
    return runMainLoop(window, game);
}

}  // namespace veloria

/// The Java part has loaded the library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) noexcept {
    const bool loaded = veloria::guarded("JNI_OnLoad", [vm] {
        // The game keeps a reference to the host, so the host is constructed first and, as a
        // static, destroyed last.
        static veloria::JniHost host(vm);
        static const auto game = veloria::createGameApp(veloria::Installation::configured(), host);
    });
    return loaded ? JNI_VERSION_1_6 : JNI_ERR;
}

/// AppActivity.nativeRun(String assetRoot, String writableDirectory): the calling thread becomes the main thread.
/// The stores go in the writable folder, so one that is missing or relative, which would put them wherever the process
/// happens to stand, is refused.
extern "C" JNIEXPORT jboolean JNICALL Java_com_veloria_game_AppActivity_nativeRun(JNIEnv* env, jobject,
                                                                                  jstring assetRoot,
                                                                                  jstring writableDirectory) noexcept {
    using namespace veloria;
    // Stays false when the lambda returns early, so a refused folder is reported to Java as
    // JNI_FALSE even though the guarded call itself finished.
    bool played = false;
    const bool finished = guarded("nativeRun", [&] {
        const std::string folder = fromJavaString(env, writableDirectory);
        if (!std::filesystem::path(folder).is_absolute()) {
            std::fprintf(stderr, "veloria: nativeRun: the writable folder is not an absolute path: \"%s\"\n",
                         folder.c_str());
            return;
        }
        played = runGame(app(), {}, fromJavaString(env, assetRoot), folder);
    });
    return finished && played ? JNI_TRUE : JNI_FALSE;
}
