// The library's face to the Java shell: the load hook and the native methods of the shell's
// classes in the package org.plumvale.game (PlumvaleRenderer, Plumvale, NativeCodeAD,
// NativeCodeLauncher). Every method that reaches the scene or the store runs under the frame
// lock (RenderThreadQueue): on the rendering thread, the one that last initialised the
// renderer; from another thread it is queued for the next frame (one with an answer waits for
// it), or, with no rendering thread alive, run on the caller's thread.
#include <jni.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "JniShell.h"
#include "RenderThreadQueue.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/NotificationCenter.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/res/AnimationCache.h"
#include "engine/res/FileUtils.h"
#include "engine/res/Fonts.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/store/FileSizeSignal.h"
#include "game/app/NativeEntryPoints.h"
#include "game/core/TimeServerSetting.h"
#include "game/util/RandomSource.h"

namespace {

constexpr const char* kTag = "plumvale-jni";
constexpr const char* kPackage = "org/plumvale/game";
constexpr auto kAnswerTimeout = std::chrono::seconds(2);
// At exit, how long a frame still running may take to end before the process goes on.
constexpr auto kExitWait = std::chrono::seconds(1);
constexpr float kFrame = 1.0f / 60;
// The total a caller gets when no frame answers in time is at most this many frames old.
constexpr int kPublishEveryFrames = 60;

// Answers the rendering thread last gave, for a caller that waits in vain.
template <typename T>
struct Published {
    std::atomic<bool> known{false};
    std::atomic<T> value{};
    void set(T v) {
        value = v;
        known = true;
    }
};

struct Runtime {
    JavaVM* vm = nullptr;
    std::unique_ptr<JniShell> shell;
    std::unique_ptr<engine::SurfaceRenderer> renderer;
    RenderThreadQueue queue;
    Published<int64_t> total;
    Published<float> aspect;
    int framesSincePublished = 0;
    bool exitGuardArmed = false;
};

// Made once and never destroyed: Java threads may call in while the process runs its exit
// handlers, and what they reach must still be there (orderlyExit() stops them first).
Runtime& runtime() {
    static Runtime* r = new Runtime();
    return *r;
}

int64_t publishTotal() {
    const int64_t total = native::nativeRestoreGameTotalScore();
    runtime().total.set(total);
    return total;
}

float publishAspect() {
    const float ratio = native::nativeGetAspectRatio();
    runtime().aspect.set(ratio);
    return ratio;
}

// The end of the process, in this order: no call is taken any more and every waiting caller is
// answered "gone"; the frame in progress (if any) ends and no other starts. The renderer, the
// shell and the queue are left to the process: textures the engine's caches release during
// static destruction still belong to the renderer, and a late Java caller still finds the queue.
void orderlyExit() {
    runtime().queue.shutDown(kExitWait);
}

// Exit handlers run in the reverse order of their registration, and each of the engine's and
// the game's singletons registers its destructor when it is first made. Registered once all of
// them exist, orderlyExit() runs before any of them is destroyed.
void armExitGuard() {
    Runtime& r = runtime();
    if (r.exitGuardArmed)
        return;
    r.exitGuardArmed = true;
    engine::AutoreleasePool::getInstance();
    engine::NotificationCenter::getInstance();
    engine::FileUtils::getInstance();
    engine::TextureCache::getInstance();
    engine::SpriteFrameCache::getInstance();
    engine::AnimationCache::getInstance();
    engine::Fonts::getInstance();
    engine::AudioEngine::getInstance();
    engine::HttpClient::dispatchCompletions();
    RandomSource::shared();
    TimeServerSetting::baseUrl();
    if (std::atexit(orderlyExit) != 0)
        ENGINE_LOGW(kTag, "cannot arrange an orderly exit");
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

// A failure the Java side can tell from an answer: IllegalStateException with the reason.
void throwUnanswered(JNIEnv* env, const std::string& reason) {
    jclass failure = env->FindClass("java/lang/IllegalStateException");
    if (!failure)
        return;  // FindClass has thrown already
    env->ThrowNew(failure, reason.c_str());
    env->DeleteLocalRef(failure);
}

const char* why(RenderThreadQueue::Outcome outcome) {
    return outcome == RenderThreadQueue::Outcome::Gone ? "the library is shutting down"
                                                       : "no frame ran within 2 s";
}

// How long a call the player must not lose (a review's "yes", a pause's save, an exit backup,
// a tweet's answer) waits for a frame to take it before it is left queued for the next one.
constexpr auto kHandOver = std::chrono::milliseconds(200);

// A queued call that could not be taken: only while the library shuts down.
void runOrLog(std::function<void()> call, const char* what,
              std::chrono::milliseconds handOver = std::chrono::milliseconds(0)) {
    if (!runtime().queue.run(std::move(call), handOver))
        ENGINE_LOGW(kTag, "%s arrived while the library shuts down; not run", what);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // The platform log keeps every priority; its reader filters.
    engine::setLogMinPriority(engine::LogPriority::Debug);
    // The JVM's own handler already ignores it; taking it over would trip the JVM's signal checks.
    struct sigaction fileSize {};
    if (sigaction(SIGXFSZ, nullptr, &fileSize) == 0 && !(fileSize.sa_flags & SA_SIGINFO) &&
        fileSize.sa_handler == SIG_DFL)
        engine::ignoreFileSizeSignal();
    runtime().vm = vm;
    runtime().shell = std::make_unique<JniShell>(vm, kPackage);
    JniShell::setJavaCallHooks([] { runtime().queue.enteringJava(); },
                               [] { runtime().queue.backFromJava(); });
    Shell::install(runtime().shell.get());
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNI_OnUnload(JavaVM*, void*) {
    runtime().queue.shutDown(kExitWait);
    Shell::install(nullptr);
}

// --- PlumvaleRenderer: the surface the game draws on, and its frame loop ---

// Where the content pack is read and the records are kept; before the first nativeInit.
JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                              jstring content,
                                                                              jstring data) {
    const std::string contentDir = text(env, content);
    const std::string dataDir = text(env, data);
    runOrLog(
        [contentDir, dataDir] {
            auto& files = engine::FileUtils::getInstance();
            files.setContentRoot(contentDir);
            files.setWritablePath(dataDir);
        },
        "nativeSetPaths");
}

JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeSetTimeServer(JNIEnv* env,
                                                                                   jclass,
                                                                                   jstring url) {
    const std::string location = text(env, url);
    runOrLog([location] { TimeServerSetting::setBaseUrl(location); }, "nativeSetTimeServer");
}

JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeInit(JNIEnv*, jclass,
                                                                          jint width, jint height) {
    Runtime& r = runtime();
    // The thread that brings the surface up is the rendering thread from now on.
    r.queue.claimRenderThread();
    const bool ran = r.queue.locked([&r, width, height] {
        if (!r.renderer) {
            r.renderer = std::make_unique<engine::SurfaceRenderer>(width, height);
            engine::Director::getInstance().setRenderer(r.renderer.get());
            if (!engine::AudioEngine::getInstance())
                engine::AudioEngine::setShared(std::make_unique<engine::MixerAudioEngine>());
        } else if (r.renderer->getWidth() != width || r.renderer->getHeight() != height) {
            r.renderer->resize(width, height);
        }
        native::nativeInit(width, height);
        publishTotal();
        publishAspect();
        armExitGuard();
    });
    if (!ran)
        ENGINE_LOGW(kTag, "nativeInit arrived while the library shuts down; not run");
}

// One frame: what other threads queued, then the engine's loop of one frame interval.
JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeRender(JNIEnv*, jclass) {
    Runtime& r = runtime();
    const bool ran = r.queue.frame([&r] {
        engine::Director::getInstance().mainLoop(kFrame);
        if (++r.framesSincePublished >= kPublishEveryFrames) {
            r.framesSincePublished = 0;
            publishTotal();
        }
    });
    if (!ran && !r.queue.isShutDown())
        ENGINE_LOGW(kTag, "a frame was asked for off the rendering thread; skipped");
}

JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeOnPause(JNIEnv*, jclass) {
    runOrLog([] { native::nativeOnPause(); }, "nativeOnPause", kHandOver);
}

JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeOnResume(JNIEnv*, jclass) {
    runOrLog([] { native::nativeOnResume(); }, "nativeOnResume", kHandOver);
}

// Touches in the surface's pixels, y downwards as the platform reports them.
JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeTouch(JNIEnv*, jclass,
                                                                           jint phase, jint id,
                                                                           jfloat x, jfloat y) {
    runOrLog(
        [phase, id, x, y] {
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
        },
        "nativeTouch");
}

JNIEXPORT void JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeBackKey(JNIEnv*, jclass) {
    runOrLog([] { engine::Director::getInstance().handleBackKey(); }, "nativeBackKey");
}

// The current picture as a PNG file; false when it could not be written. With no frame to take
// it in time (or while shutting down) nothing is written and IllegalStateException says why.
JNIEXPORT jboolean JNICALL Java_org_plumvale_game_PlumvaleRenderer_nativeSavePicture(JNIEnv* env,
                                                                                     jclass,
                                                                                     jstring path) {
    const std::string file = text(env, path);
    const auto saved = runtime().queue.ask<bool>(
        [file] { return runtime().renderer && runtime().renderer->savePNG(file); }, kAnswerTimeout);
    if (saved.answered())
        return saved.value ? JNI_TRUE : JNI_FALSE;
    ENGINE_LOGW(kTag, "the picture %s was not taken: %s", file.c_str(), why(saved.outcome));
    throwUnanswered(env, std::string("the picture was not taken: ") + why(saved.outcome));
    return JNI_FALSE;
}

// --- Plumvale, the activity ---

// The stored total; with no frame to read it in time, the last one a frame read. Before any
// was read, IllegalStateException says why.
JNIEXPORT jlong JNICALL Java_org_plumvale_game_Plumvale_nativeRestoreGameTotalScore(JNIEnv* env,
                                                                                    jclass) {
    Runtime& r = runtime();
    const auto total = r.queue.ask<int64_t>([] { return publishTotal(); }, kAnswerTimeout);
    if (total.answered())
        return static_cast<jlong>(total.value);
    if (r.total.known) {
        const int64_t last = r.total.value;
        ENGINE_LOGW(kTag, "the total score was not read: %s; answered the last one read, %lld",
                    why(total.outcome), static_cast<long long>(last));
        return static_cast<jlong>(last);
    }
    ENGINE_LOGW(kTag, "the total score was not read: %s; none was read before", why(total.outcome));
    throwUnanswered(env, std::string("the total score was not read: ") + why(total.outcome));
    return 0;
}

JNIEXPORT void JNICALL Java_org_plumvale_game_Plumvale_nativePostedTweet(JNIEnv*, jclass) {
    runOrLog([] { native::nativePostedTweet(); }, "nativePostedTweet", kHandOver);
}

JNIEXPORT void JNICALL Java_org_plumvale_game_Plumvale_nativeCancelPostedTweet(JNIEnv*, jclass) {
    runOrLog([] { native::nativeCancelPostedTweet(); }, "nativeCancelPostedTweet", kHandOver);
}

// --- the bridge classes ---

JNIEXPORT void JNICALL Java_org_plumvale_game_NativeCodeAD_nativeBeadExitBackup(JNIEnv*, jclass) {
    runOrLog([] { native::nativeBeadExitBackup(); }, "nativeBeadExitBackup", kHandOver);
}

// The surface's height over its width; with no frame in time, the last one a frame gave.
JNIEXPORT jfloat JNICALL Java_org_plumvale_game_NativeCodeAD_nativeGetAspectRatio(JNIEnv* env,
                                                                                  jclass) {
    Runtime& r = runtime();
    const auto ratio = r.queue.ask<float>([] { return publishAspect(); }, kAnswerTimeout);
    if (ratio.answered())
        return ratio.value;
    if (r.aspect.known) {
        const float last = r.aspect.value;
        ENGINE_LOGW(kTag, "the aspect ratio was not read: %s; answered the last one read, %g",
                    why(ratio.outcome), static_cast<double>(last));
        return last;
    }
    ENGINE_LOGW(kTag, "the aspect ratio was not read: %s; none was read before",
                why(ratio.outcome));
    throwUnanswered(env, std::string("the aspect ratio was not read: ") + why(ratio.outcome));
    return 0.0f;
}

JNIEXPORT void JNICALL Java_org_plumvale_game_NativeCodeLauncher_nativeReviewYes(JNIEnv*, jclass) {
    runOrLog([] { native::nativeReviewYes(); }, "nativeReviewYes", kHandOver);
}

}  // extern "C"
