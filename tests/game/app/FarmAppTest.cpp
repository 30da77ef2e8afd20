/*
 * Drives the app through launch, surface re-creation, background and foreground, mostly by the
 * native entry points the shell calls, and checks what reaches the shell, the audio engine, the
 * store and the running scene. The fixture puts a recording shell and recording audio in place
 * before any launch, so their call lists show what the app did and in which order. The first
 * nativeInit launches; a further one on a live app only reloads, so a test that wants a second
 * launch must shut the app down first. Records that steer a launch have to be written before it.
 */
#include "game/app/FarmApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/NotificationCenter.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "game/app/LaunchContent.h"
#include "game/app/NativeEntryPoints.h"
#include "game/bridge/RecordingShell.h"
#include "game/core/FarmCore.h"
#include "game/core/TimeServerSetting.h"
#include "game/play/EdoGameScene.h"
#include "game/play/FarmScene.h"
#include "game/play/GameScene.h"
#include "game/play/ZGameScene.h"
#include "game/store/BackupFileManager.h"
#include "game/store/MGRecordIO.h"
#include "tests/engine/net/LoopbackServers.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/FreshStore.h"
#include "tools/assetgen/ContentNames.h"

namespace {

// A process's life as the shell sees it: a fresh store, the content pack, a recording shell and
// audio, and a launch through the renderer-init entry point.
class FarmAppTest : public testsupport::EngineTest {
protected:
    // The store is opened first because the last step already writes a record to it. Shell, audio
    // and time server are set here, ahead of nativeInit, since the launch uses all three. A test
    // that needs a time answer replaces the base URL before it launches.
    void SetUp() override {
        EngineTest::SetUp();
        store_ = std::make_unique<FreshStore>();
        engine::FileUtils::getInstance().setContentRoot(PLUMVALE_CONTENT_DIR);
        auto audio = std::make_unique<engine::RecordingAudioEngine>();
        audio_ = audio.get();
        engine::AudioEngine::setShared(std::move(audio));
        Shell::install(&shell_);
        shell_.setUptime(1000);
        // Nobody answers there: the launch's time check fails quietly.
        TimeServerSetting::setBaseUrl("http://127.0.0.1:9");
        ASSERT_TRUE(MGRecordIO::write("file_complete_tutorial", 1));
    }

    // The director and the app go first, while the core, shell and audio they may call are still
    // there. The shell is uninstalled before the fixture's own shell_ member dies, and the store
    // closes near the end, so a late write still finds it.
    void TearDown() override {
        director().reset();
        native::nativeShutdown();
        FarmCore::purgeFarmCore();
        Shell::install(nullptr);
        engine::AudioEngine::destroyInstance();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAll();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setContentRoot("");
        TimeServerSetting::reset();
        store_.reset();
        EngineTest::TearDown();
    }

    // Gives "" when no farm scene runs and "?" for a farm scene of another type, so a failed check
    // tells the two apart.
    static std::string runningSceneName() {
        FarmScene* scene = FarmScene::running();
        if (!scene)
            return "";
        if (dynamic_cast<GameScene*>(scene))
            return "GameScene";
        if (dynamic_cast<ZGameScene*>(scene))
            return "ZGameScene";
        if (dynamic_cast<EdoGameScene*>(scene))
            return "EdoGameScene";
        return "?";
    }

    std::unique_ptr<FreshStore> store_;
    RecordingShell shell_;
    // Not owned: the shared audio engine holds the object, and the pointer is dead once TearDown
    // destroys that instance.
    engine::RecordingAudioEngine* audio_ = nullptr;
};

// A ratio of 1.6 still gives 1024, 1.667 gives 1080, exactly 1.7 stays at 1080 and 1090 / 641,
// about 1.7005, moves up to 1136. Precision matters at 1.7: the nearest float is about 1.70000005,
// which equals 1.7f but is greater than the double 1.7, so a comparison in double would put 640 x
// 1088 above the limit.
TEST(FarmAppDesign, TheFrameRatioPicksTheDesignHeightInSinglePrecision) {
    struct Frame {
        float width, height, designHeight;
    };
    for (const Frame& f : {Frame{640, 1024, 1024}, Frame{768, 1024, 1024},
                           // 1088 / 640 is exactly 1.7 in single precision.
                           Frame{640, 1088, 1080}, Frame{480, 800, 1080}, Frame{641, 1090, 1136},
                           Frame{720, 1280, 1136}, Frame{1080, 2400, 1136}}) {
        EXPECT_EQ(FarmApp::designHeightForRatio(f.height / f.width), f.designHeight)
            << f.width << " x " << f.height;
    }
}

TEST_F(FarmAppTest, TheLaunchSetsTheViewTellsTheShellAndRunsTheLastFarm) {
    native::nativeInit(720, 1280);
    EXPECT_EQ(director().getWinSize(), engine::Size(640, 1136));
    // This is the ratio of the real frame, 1.7778, not that of the 640 x 1136 design size, 1.775.
    EXPECT_FLOAT_EQ(native::nativeGetAspectRatio(), 1280.0f / 720.0f);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(),
              (std::vector<std::string>{"images", "images/hd", "sounds"}));
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);

    const std::vector<std::string> names = shell_.callNames();
    const std::vector<std::string> launch = {"notificationConversionAst", "preloadAppNotifier",
                                             "initADynamic", "initAst", "initBead"};
    // Keeps begin() + 5 below within the list; calls after the first five are free, except for the
    // last.
    ASSERT_GE(names.size(), launch.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5), launch);
    // Entered before the time check: the boot is counted and the notifier shown.
    EXPECT_EQ(names.back(), "showAppNotifier");
    EXPECT_EQ(MGRecordIO::maxRecord("file_boot_count"), 1);

    std::vector<std::string> preloaded;
    for (const auto& call : audio_->calls()) {
        if (call.operation == "preload")
            preloaded.push_back(call.path);
    }
    EXPECT_EQ(preloaded, (std::vector<std::string>{"sounds/cursor27.ogg", "sounds/freeze00.ogg",
                                                   "sounds/cursor21.ogg", "sounds/coin06.ogg",
                                                   "sounds/eco00_r.ogg"}));
    EXPECT_EQ(runningSceneName(), "GameScene");
    // On a first launch the app object reports 0 although the stored record is already 1, so the
    // two are not interchangeable.
    EXPECT_EQ(FarmApp::sharedApp()->bootCount(), 0);
}

TEST_F(FarmAppTest, TheLaunchLoadsTheSheetsAndEveryPreloadedPicture) {
    native::nativeInit(640, 1136);
    auto& textures = engine::TextureCache::getInstance();
    for (const char* picture : LaunchContent::preloadedPictures())
        EXPECT_NE(textures.textureForKey(picture), nullptr) << picture;
    // The sheets are probed through two sample frames, while the pictures above are looked up one
    // by one.
    for (const char* frame : {"yen_1.png", "a_lot.png"})
        EXPECT_NE(engine::SpriteFrameCache::getInstance().findSpriteFrame(frame), nullptr) << frame;
}

// Holds the game's preload lists against those of the asset generator, entry by entry, so a name
// added, dropped or moved on one side alone fails here. The sizes are asserted first because the
// loops index both lists.
TEST(LaunchContent, ThePreloadsAreThePacksInLaunchOrder) {
    const auto pictures = LaunchContent::preloadedPictures();
    ASSERT_EQ(pictures.size(), 179u);
    ASSERT_EQ(pictures.size(), std::size(assetgen::kPreloadedTextures));
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_STREQ(pictures[i], assetgen::kPreloadedTextures[i]) << i;
    const auto sheets = LaunchContent::sheets();
    ASSERT_EQ(sheets.size(), std::size(assetgen::kSheets));
    for (size_t i = 0; i < sheets.size(); ++i) {
        EXPECT_STREQ(sheets[i].plist, assetgen::kSheets[i].plist);
        EXPECT_STREQ(sheets[i].texture, assetgen::kSheets[i].texture);
    }
}

TEST_F(FarmAppTest, ANegativeEdoScoreIsRepairedToTheCeilingAtLaunch) {
    ASSERT_TRUE(MGRecordIO::writeLongLong("gamescore_edo_file", -1));
    native::nativeInit(640, 1136);
    EXPECT_EQ(BackupFileManager::restoreGameScore(FarmCore::EDO), FarmApp::kEdoScoreCeiling);
    // No total was stored before the launch, so the repair of a negative score writes both
    // records.
    EXPECT_EQ(BackupFileManager::restoreGameTotalScore(FarmCore::EDO), FarmApp::kEdoScoreCeiling);
}

TEST_F(FarmAppTest, AZeroOrAbsentEdoScoreIsLeftAlone) {
    ASSERT_TRUE(MGRecordIO::writeLongLong("gamescore_edo_file", 0));
    native::nativeInit(640, 1136);
    EXPECT_EQ(BackupFileManager::restoreGameScore(FarmCore::EDO), 0);
    // Asks for the key itself, since a value of 0 might not tell an absent record from one the
    // launch wrote.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("gametotalscore_edo_file"));
}

TEST_F(FarmAppTest, TheLastVisitedFarmDecidesTheScene) {
    struct Visit {
        int record;
        const char* scene;
    };
    // Records 0 and 1 both lead to GameScene, and 77, which names no farm, ends up in EdoGameScene
    // like 3.
    for (const Visit& v : {Visit{0, "GameScene"}, Visit{1, "GameScene"}, Visit{2, "ZGameScene"},
                           Visit{3, "EdoGameScene"}, Visit{77, "EdoGameScene"}}) {
        // Without this shutdown the next nativeInit would find a live app and keep its scene,
        // whatever the record says. The first round runs it with nothing launched yet.
        director().reset();
        native::nativeShutdown();
        FarmCore::purgeFarmCore();
        ASSERT_TRUE(MGRecordIO::write("last_visit_farm_type", v.record));
        native::nativeInit(640, 1136);
        EXPECT_EQ(runningSceneName(), v.scene) << v.record;
    }
}

TEST_F(FarmAppTest, ARecreatedSurfaceReloadsAndTellsWithoutLaunchingAgain) {
    native::nativeInit(640, 1136);
    engine::Scene* scene = director().getRunningScene();
    const size_t callsAtLaunch = shell_.calls().size();
    int told = 0;
    // Registered after the launch, so the count covers the second nativeInit alone.
    engine::NotificationCenter::getInstance().addObserver(this, "event_come_to_foreground",
                                                          [&](engine::Ref*) { ++told; });
    native::nativeInit(640, 1136);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(shell_.calls().size(), callsAtLaunch);
    EXPECT_EQ(MGRecordIO::maxRecord("file_boot_count"), 1);
}

TEST_F(FarmAppTest, TheBackgroundPausesEvenWithoutAFarmScene) {
    // Built directly, without nativeInit, so no scene is running when the background call comes.
    FarmApp app;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(audio_->isPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(audio_->isPaused());
}

TEST_F(FarmAppTest, AStoreLostAfterABackgroundComesBackFromItsSnapshotWithThatBackground) {
    LoopbackServer server;
    server.routes().Get(TimeServerSetting::kTimestampPath,
                        [](const httplib::Request&, httplib::Response& answer) {
                            answer.set_content("1500000000\n", "text/plain");
                        });
    server.start();
    ASSERT_TRUE(TimeServerSetting::setBaseUrl(server.url("")));
    native::nativeInit(640, 1136);
    // Frames until the answer has come in; the transfer runs on the network worker.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The answer is taken up as frames run, so waiting alone would not bring the core online. The
    // deadline ends the loop if no answer comes, and the assert after it reports that case.
    while (!FarmCore::sharedFarmCore()->isOnline() && std::chrono::steady_clock::now() < deadline)
        runFrames(1);
    ASSERT_TRUE(FarmCore::sharedFarmCore()->isOnline());
    EXPECT_EQ(BackupFileManager::restoreGameEndTime(FarmCore::JAPAN), 1500000000);

    // 40 s of play later the app goes to the background, then the store file is lost.
    shell_.setUptime(1040);
    // The end time moves on with the shell's uptime: 1500000000 + (1040 - 1000) = 1500000040.
    FarmApp::sharedApp()->applicationDidEnterBackground();
    ASSERT_EQ(BackupFileManager::restoreGameEndTime(FarmCore::JAPAN), 1500000040);
    const std::string file = store_->filePath();
    // The database is closed before its files go, and SQLite's -wal and -shm companions go with
    // it, so the values read after reopening can only come from the snapshot. That snapshot must
    // therefore have been taken after the background wrote its end time. The tutorial record from
    // SetUp shows that other records return too.
    engine::UserDefault::destroyInstance();
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file + suffix);
    engine::UserDefault::openAt(file);
    EXPECT_EQ(BackupFileManager::restoreGameEndTime(FarmCore::JAPAN), 1500000040);
    EXPECT_EQ(MGRecordIO::maxRecord("file_complete_tutorial"), 1);
}

TEST_F(FarmAppTest, TheShellsEntryPointsReachTheStoreAndTheScene) {
    // The number does not fit in 32 bits, so a narrowing on the way to the shell would show.
    ASSERT_TRUE(MGRecordIO::writeLongLong("gametotalscore_file", 123456789012LL));
    EXPECT_EQ(native::nativeRestoreGameTotalScore(), 123456789012LL);
    // Without a farm scene the scene's entry points do nothing.
    native::nativePostedTweet();
    native::nativeCancelPostedTweet();
    native::nativeBeadExitBackup();
    native::nativeReviewYes();
    EXPECT_EQ(MGRecordIO::maxRecord("file_review"), 1);
    // The only call recorded comes from nativeReviewYes, so the three scene entry points before it
    // told the shell nothing.
    EXPECT_EQ(shell_.callNames(), std::vector<std::string>{"showMarket"});
}

}  // namespace
