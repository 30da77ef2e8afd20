// The library's face to the Java shell: the load hook and the native methods of the shell's
// classes in the package org.plumvale.game (PlumvaleRenderer, Plumvale, NativeCodeAD,
// NativeCodeLauncher). Every method that reaches the scene or the store runs on the rendering
// thread: the thread that first initialised the renderer. A call from another thread is queued
// for the next frame; one with an answer waits for it.
#include <jni.h>

#include <chrono>
#include <memory>
#include <string>

#include "JniShell.h"
#include "RenderThreadQueue.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/res/FileUtils.h"
#include "engine/store/FileSizeSignal.h"
#include "game/app/NativeEntryPoints.h"
#include "game/core/TimeServerSetting.h"

namespace {

constexpr const char* kTag = "plumvale-jni";
constexpr const char* kPackage = "org/plumvale/game";
constexpr auto kAnswerTimeout = std::chrono::seconds(2);
constexpr float kFrame = 1.0f / 60;

struct Runtime {
    JavaVM* vm = nullptr;
    std::unique_ptr<JniShell> shell;
    std::unique_ptr<engine::SurfaceRenderer> renderer;
    RenderThreadQueue queue;
};

Runtime& runtime() {
    static Runtime r;
    return r;
}

std::string text(JNIEnv* env, jstring value) {
    if (!value)
        return {};
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string copy = chars ? chars : "";
    if (chars)
        env->ReleaseStringUTFChars(value, chars);
    return copy;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // The platform log keeps every priority; its reader filters.
    engine::setLogMinPriority(engine::LogPriority::Debug);
    engine::ignoreFileSizeSignal();
    runtime().vm = vm;
    runtime().shell = std::make_unique<JniShell>(vm, kPackage);
    Shell::install(runtime().shell.get());
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNI_OnUnload(JavaVM*, void*) {
    Shell::install(nullptr);
}

// --- PlumvaleRenderer: the surface the game draws on, and its frame loop ---

// Where the content pack is read and the records are kept; before the first nativeInit.
JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                              jstring content,
                                                                              jstring data) {
    const std::string contentDir = text(env, content);
    const std::string dataDir = text(env, data);
    runtime().queue.run([contentDir, dataDir] {
        auto& files = engine::FileUtils::getInstance();
        files.setContentRoot(contentDir);
        files.setWritablePath(dataDir);
    });
}

JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeSetTimeServer(JNIEnv* env,
                                                                                   jclass,
                                                                                   jstring url) {
    const std::string location = text(env, url);
    runtime().queue.run([location] { TimeServerSetting::setBaseUrl(location); });
}

JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeInit(JNIEnv*, jclass,
                                                                          jint width, jint height) {
    Runtime& r = runtime();
    // The thread that brings the surface up is the rendering thread from now on.
    r.queue.claimRenderThread();
    if (!r.renderer) {
        r.renderer = std::make_unique<engine::SurfaceRenderer>(width, height);
        engine::Director::getInstance().setRenderer(r.renderer.get());
        if (!engine::AudioEngine::getInstance())
            engine::AudioEngine::setShared(std::make_unique<engine::MixerAudioEngine>());
    } else if (r.renderer->getWidth() != width || r.renderer->getHeight() != height) {
        r.renderer->resize(width, height);
    }
    native::nativeInit(width, height);
}

// One frame: what other threads queued, then the engine's loop of one frame interval.
JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeRender(JNIEnv*, jclass) {
    Runtime& r = runtime();
    if (!r.queue.onRenderThread()) {
        ENGINE_LOGW(kTag, "a frame was asked for off the rendering thread; skipped");
        return;
    }
    r.queue.drain();
    engine::Director::getInstance().mainLoop(kFrame);
}

JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeOnPause(JNIEnv*, jclass) {
    runtime().queue.run([] { native::nativeOnPause(); });
}

JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeOnResume(JNIEnv*, jclass) {
    runtime().queue.run([] { native::nativeOnResume(); });
}

// Touches in the surface's pixels, y downwards as the platform reports them.
JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeTouch(JNIEnv*, jclass,
                                                                           jint phase, jint id,
                                                                           jfloat x, jfloat y) {
    runtime().queue.run([phase, id, x, y] {
        engine::Director& director = engine::Director::getInstance();
        const engine::Vec2 at = director.getViewport().frameToDesign(engine::Vec2(x, y));
        switch (phase) {
            case 0:
                director.handleTouchBegan(id, at);
                break;
            case 1:
                director.handleTouchMoved(id, at);
                break;
            case 2:
                director.handleTouchEnded(id, at);
                break;
            default:
                director.handleTouchCancelled(id, at);
                break;
        }
    });
}

JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeBackKey(JNIEnv*, jclass) {
    runtime().queue.run([] { engine::Director::getInstance().handleBackKey(); });
}

// The current picture as a PNG file; false when it could not be written.
JNIEXPORT jboolean JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeSavePicture(JNIEnv* env,
                                                                                     jclass,
                                                                                     jstring path) {
    const std::string file = text(env, path);
    const auto saved = runtime().queue.ask<bool>(
        [file] { return runtime().renderer && runtime().renderer->savePNG(file); }, kAnswerTimeout);
    return saved.value_or(false) ? JNI_TRUE : JNI_FALSE;
}

// --- Plumvale, the activity ---

JNIEXPORT jlong JNICALL Java_org_plumvale_game_Plumvale_nativeRestoreGameTotalScore(JNIEnv*,
                                                                                    jclass) {
    const auto total = runtime().queue.ask<int64_t>(
        [] { return native::nativeRestoreGameTotalScore(); }, kAnswerTimeout);
    if (!total)
        ENGINE_LOGW(kTag, "the total score was asked while no frame ran; answered 0");
    return static_cast<jlong>(total.value_or(0));
}

JNIEXPORT void JNICALL Java_org_plumvale_game_Plumvale_nativePostedTweet(JNIEnv*, jclass) {
    runtime().queue.run([] { native::nativePostedTweet(); });
}

JNIEXPORT void JNICALL Java_org_plumvale_game_Plumvale_nativeCancelPostedTweet(JNIEnv*, jclass) {
    runtime().queue.run([] { native::nativeCancelPostedTweet(); });
}

// --- the bridge classes ---

JNIEXPORT void JNICALL Java_org_plumvale_game_NativeCodeAD_nativeBeadExitBackup(JNIEnv*, jclass) {
    runtime().queue.run([] { native::nativeBeadExitBackup(); });
}

JNIEXPORT jfloat JNICALL Java_org_plumvale_game_NativeCodeAD_nativeGetAspectRatio(JNIEnv*, jclass) {
    const auto ratio =
        runtime().queue.ask<float>([] { return native::nativeGetAspectRatio(); }, kAnswerTimeout);
    return ratio.value_or(0.0f);
}

JNIEXPORT void JNICALL Java_org_plumvale_game_NativeCodeLauncher_nativeReviewYes(JNIEnv*, jclass) {
    runtime().queue.run([] { native::nativeReviewYes(); });
}

}  // extern "C"
