// The Java shell end to end: a real JVM loads libplumvale_jni, the recording Java shell and its
// driver play a session from a script, and the test reads what Java saw and what was saved.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/store/UserDefault.h"
#include "game/play/BackgroundLayer.h"
#include "game/store/BackupFileManager.h"
#include "game/store/MGRecordIO.h"
#include "game/util/WindowUtility.h"
#include "server/TimestampServer.h"
#include "tests/server/ChildProcess.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Session {
    std::vector<std::string> calls;    // what the game asked of the Java shell, in order
    std::vector<std::string> answers;  // the driver's other lines (total, aspect, picture)
    std::string errors;                // the JVM's standard error: the library's log
    int status = -1;
    bool saw(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    size_t count(const std::string& call) const {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
};

class JniShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("plumvale-jni-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        ASSERT_TRUE(server_.start());
        serverUrl_ = server_.baseUrl();
        useStore();
    }
    void TearDown() override {
        engine::UserDefault::destroyInstance();
        engine::Director::getInstance().reset();
        server_.stop();
        fs::remove_all(dir_);
    }

    // The test's own view of the records the game keeps in the session's data directory.
    void useStore() {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance().setWritablePath((dir_ / "data").string());
    }

    // The script runs after the paths and the time server are set; `classes` replaces the
    // shell's jar (a missing-class case).
    Session play(const std::string& script, const std::string& classes = PLUMVALE_JNI_JAR) {
        engine::UserDefault::destroyInstance();  // the game owns the file while it runs
        const fs::path scriptFile = dir_ / "script.txt";
        std::ofstream(scriptFile) << "paths " << PLUMVALE_CONTENT_DIR << " "
                                  << (dir_ / "data").string() << "\ntimeserver " << serverUrl_
                                  << "\n"
                                  << script;
        const fs::path out = dir_ / "out.txt";
        const fs::path err = dir_ / "err.txt";
        // Under the sanitizers the JVM gets their runtime first; it keeps SIGSEGV for itself and
        // never frees much at exit, so segv handling and leak checks stay off in that process.
        if (*PLUMVALE_JNI_PRELOAD) {
            setenv("LD_PRELOAD", PLUMVALE_JNI_PRELOAD, 1);
            setenv("ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0", 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ChildProcess java(
            {"sh", "-c",
             "exec java -Xss4m -Djava.library.path=\"$0\" -cp \"$1\" "
             "org.plumvale.game.ShellDriver <\"$2\" >\"$3\" 2>\"$4\"",
             PLUMVALE_JNI_LIBRARY_DIR, classes, scriptFile.string(), out.string(), err.string()},
            false);
        unsetenv("LD_PRELOAD");
        Session session;
        session.status = java.waitForExit(120s);
        std::ifstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("call ", 0) == 0)
                session.calls.push_back(line.substr(5));
            else
                session.answers.push_back(line);
        }
        std::stringstream errors;
        errors << std::ifstream(err).rdbuf();
        session.errors = errors.str();
        useStore();
        return session;
    }

    // A player past the tutorial, launched for the n-th time.
    void pastTheTutorial(int launchesBefore) {
        ASSERT_TRUE(MGRecordIO::write("file_complete_tutorial", 1));
        ASSERT_TRUE(MGRecordIO::write("file_boot_count", launchesBefore));
    }

    fs::path dir_;
    TimestampServer server_;
    std::string serverUrl_;
};

}  // namespace

TEST_F(JniShellTest, ALaunchCallsTheShellAndAReviewYesFromTheInterfaceThreadIsSaved) {
    pastTheTutorial(2);  // this launch is the third: the review prompt
    // No time server: the farm stays offline, so nothing rewards (and clears) the review yet.
    server_.stop();
    const Session session = play(
        "uptime 5000\n"
        "answer review yes\n"
        "init 320 568\n"
        "frames 240\n"
        "settle\n"
        "frames 5\n"
        "aspect\n"
        "calls\n");
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    for (const char* call :
         {"notificationConversionAst", "preloadAppNotifier", "initADynamic", "initAst", "initBead",
          "showAppNotifier", "showReviewAlert", "showMarket"})
        EXPECT_TRUE(session.saw(call)) << call;
    EXPECT_NE(std::find(session.answers.begin(), session.answers.end(), "aspect 1.775"),
              session.answers.end());
    EXPECT_EQ(MGRecordIO::maxRecord("file_review"), 1);
    EXPECT_EQ(MGRecordIO::maxRecord("file_boot_count"), 3);
}

TEST_F(JniShellTest, CallsFromASecondJavaThreadRunOnTheRenderingThread) {
    pastTheTutorial(5);
    ASSERT_TRUE(MGRecordIO::writeLong("gametotalscore_file", 123456789));
    const Session session = play(
        "uptime 5000\n"
        "init 320 568\n"
        "frames 120\n"
        "thread total\n"
        "thread review-yes\n"
        "frames 2\n"
        "thread bead-exit\n"
        "frames 2\n"
        "calls\n");
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    EXPECT_NE(std::find(session.answers.begin(), session.answers.end(), "total 123456789"),
              session.answers.end());
    EXPECT_TRUE(session.saw("showMarket"));
    EXPECT_EQ(MGRecordIO::maxRecord("file_review"), 1);
    // The exit backup saved the farm with its trusted time.
    EXPECT_GT(MGRecordIO::maxRecordLong("end_timestamp_file"), 1000000000);
}

TEST_F(JniShellTest, TheUptimeCrossesTheBridgeInSixtyFourBitsWithTheBootsIdentity) {
    pastTheTutorial(5);
    // Beyond 32 bits: a Java long all the way to the saved record.
    const Session session = play(
        "uptime 5000000000\n"
        "boot phone-boot-7\n"
        "init 320 568\n"
        "frames 120\n"
        "pause\n"
        "frames 2\n");
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    const std::optional<EndUptime> saved = BackupFileManager::restoreGameEndUptime(FarmCore::JAPAN);
    ASSERT_TRUE(saved);
    EXPECT_GE(saved->uptime, 5'000'000'000);
    EXPECT_LE(saved->uptime, 5'000'000'002);
    EXPECT_EQ(saved->bootId, "phone-boot-7");
}

namespace {

// The tweet button's centre in the surface's pixels (y downwards), from the game's own layout.
std::pair<int, int> tweetButtonPixel(int width, int height) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    director.setDesignResolutionSize(640, 1136);
    engine::FileUtils::getInstance().setContentRoot(PLUMVALE_CONTENT_DIR);
    engine::FileUtils::getInstance().setSearchPaths({"images", "images/hd", "sounds"});
    WindowUtility::calculateDisplayScale(640, 1136);
    const engine::Rect box =
        BackgroundLayer::create(nullptr, FarmCore::JAPAN)->getTwitterMenuBoundingBox();
    const engine::Vec2 pixel =
        director.getViewport().designToFrame(engine::Vec2(box.getMidX(), box.getMidY()));
    director.reset();
    return {static_cast<int>(pixel.x), static_cast<int>(pixel.y)};
}

}  // namespace

TEST_F(JniShellTest, ATweetPostedInTheBonusWindowReachesTheScene) {
    pastTheTutorial(5);
    const auto [x, y] = tweetButtonPixel(320, 568);
    const std::string tap = "touch began " + std::to_string(x) + " " + std::to_string(y) +
                            "\ntouch ended " + std::to_string(x) + " " + std::to_string(y) + "\n";
    // A minute after the time check the bonus window opens; the player tweets and posts.
    const Session session = play(
        "uptime 5000\n"
        "answer tweet post\n"
        "init 320 568\n"
        "frames 3800\n" +
        tap +
        "frames 2\n"
        "settle\n"
        "frames 2\n"
        "calls\n");
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    const auto tweet =
        std::find_if(session.calls.begin(), session.calls.end(),
                     [](const std::string& c) { return c.rfind("tweet 1 ", 0) == 0; });
    ASSERT_NE(tweet, session.calls.end());
    EXPECT_NE(tweet->find("plumvale_image.jpg"), std::string::npos) << *tweet;
    // The posted tweet reached the scene: the bonus was taken and its time saved.
    EXPECT_GT(MGRecordIO::maxRecordLong("previous_twitter_bonus_time_file"), 1000000000);
}

TEST_F(JniShellTest, AMissingBridgeClassIsLoggedAndTheGameGoesOn) {
    // The shell without its advertising class.
    const fs::path classes = dir_ / "classes";
    fs::create_directories(classes);
    const std::string unpack = "cd \"" + classes.string() +
                               "\" && jar xf \"" PLUMVALE_JNI_JAR
                               "\" && rm org/plumvale/game/NativeCodeAD.class";
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    pastTheTutorial(0);
    const Session session = play(
        "uptime 5000\n"
        "init 320 568\n"
        "frames 120\n"
        "calls\n",
        classes.string());
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    EXPECT_NE(session.errors.find("Failed to find class of org/plumvale/game/NativeCodeAD"),
              std::string::npos);
    EXPECT_FALSE(session.saw("initADynamic"));
    EXPECT_TRUE(session.saw("preloadAppNotifier"));  // the other class still answers
    EXPECT_TRUE(session.saw("showAppNotifier"));
}
