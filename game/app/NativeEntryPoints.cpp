/*
 * Turns the shell's calls into calls on the one FarmApp and on the running farm scene. The first
 * nativeInit creates the application and launches it; pause and resume reach it only while it
 * exists, and nativeShutdown drops it so that the next init launches again. The shell's answers go
 * to the registered listener first and then to the game, and the scene calls are skipped when no
 * farm is running.
 */
#include "game/app/NativeEntryPoints.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/NotificationCenter.h"
#include "engine/res/TextureCache.h"
#include "game/app/FarmApp.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/play/FarmScene.h"
#include "game/store/BackupFileManager.h"
#include "game/store/MGRecordIO.h"

namespace native {

namespace {

constexpr const char* kTag = "native";

// The one application object, made by the first renderer init and kept for the process.
std::unique_ptr<FarmApp>& application() {
    static std::unique_ptr<FarmApp> app;
    return app;
}

ShellAnswerListener& answerListener() {
    static ShellAnswerListener listener;
    return listener;
}

// Calling an empty std::function throws, so the answer is dropped when no listener is set.
void heard(const char* answer) {
    if (answerListener())
        answerListener()(answer);
}

}  // namespace

void nativeInit(int width, int height) {
    engine::Director& director = engine::Director::getInstance();
    if (!application()) {
        // The frame size must be set before the launch, which derives the design height from it.
        director.setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        application() = std::make_unique<FarmApp>();
        application()->applicationDidFinishLaunching();
        return;
    }
    // The surface was re-created: the pictures go up again, the launch does not run again.
    engine::TextureCache::getInstance().reloadAllTextures();
    engine::NotificationCenter::getInstance().postNotification("event_come_to_foreground");
}

// The application's BootPrompts goes with it, and its destructor clears the active counter if it
// was the active one.
void nativeShutdown() {
    application().reset();
}

int64_t nativeRestoreGameTotalScore() {
    return BackupFileManager::restoreGameTotalScore(FarmCore::JAPAN);
}

void setShellAnswerListener(ShellAnswerListener listener) {
    answerListener() = std::move(listener);
}

void nativePostedTweet() {
    heard("posted-tweet");
    if (FarmScene* farm = FarmScene::running())
        farm->postedTweet();
}

void nativeCancelPostedTweet() {
    heard("cancel-tweet");
    if (FarmScene* farm = FarmScene::running())
        farm->cancelPostedTweet();
}

void nativeBeadExitBackup() {
    heard("bead-exit");
    if (FarmScene* farm = FarmScene::running()) {
        farm->settleBeforeBackground();
        farm->backup();
    }
}

float nativeGetAspectRatio() {
    return FarmApp::getAspectRatio();
}

void nativeReviewYes() {
    heard("review-yes");
    // Each write is committed at once; the reward is handed out at the next fast-forward.
    if (!MGRecordIO::write("file_review", 1))
        ENGINE_LOGW(kTag, "could not save the review answer");
    // The market opens even when the write above failed, which is only logged.
    NativeCodeLauncher::showMarket();
}

void nativeOnPause() {
    // Null before the first init and after a shutdown, when a pause has nothing to save.
    if (FarmApp* app = application().get())
        app->applicationDidEnterBackground();
}

void nativeOnResume() {
    if (FarmApp* app = application().get())
        app->applicationWillEnterForeground();
}

}  // namespace native
