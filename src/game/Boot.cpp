#include "game/Boot.h"

#include <jni.h>

#include <cstdio>
#include <random>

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
    windowOptions.attributes = game.glContextAttributes();
    Window window(windowOptions);
    Director director({windowOptions.frameSize, assetRoot, writableDirectory, std::random_device()()});
    NewHttpRequest httpQueue;
    return runMainLoop(window, game);
}

}  // namespace veloria

/// The Java part has loaded the library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    static veloria::JniHost host(vm);
    static const auto game = veloria::createGameApp(veloria::Installation::configured(), host);
    return JNI_VERSION_1_6;
}

/// AppActivity.nativeRun(String assetRoot, String writableDirectory): the calling thread becomes the main thread.
extern "C" JNIEXPORT jboolean JNICALL Java_com_veloria_game_AppActivity_nativeRun(JNIEnv* env, jobject,
                                                                                  jstring assetRoot,
                                                                                  jstring writableDirectory) {
    using namespace veloria;
    try {
        return runGame(app(), {}, fromJavaString(env, assetRoot), fromJavaString(env, writableDirectory));
    } catch (const WindowError& error) {
        std::fprintf(stderr, "veloria: %s\n", error.what());
        return JNI_FALSE;
    }
}
