// The Java shell end to end: a real JVM loads libplumvale_jni, the recording Java shell and its
// driver play a session from a script, and the test reads what Java saw and what was saved.
#include <gtest/gtest.h>
#include <sqlite3.h>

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
    std::vector<std::string> calls;     // what the game asked of the Java shell, in order
    std::vector<std::string> answers;   // the driver's other lines (total, aspect, picture)
    std::string errors;                 // the JVM's standard error: the library's log
    std::vector<std::string> warnings;  // what the JVM's checks and the sanitizers complained of
    int status = -1;
    bool saw(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    size_t count(const std::string& call) const {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
    bool answered(const std::string& answer) const {
        return std::find(answers.begin(), answers.end(), answer) != answers.end();
    }
    // How many lines of the library's log hold `text`.
    size_t logged(const std::string& text) const {
        size_t n = 0;
        std::istringstream lines(errors);
        for (std::string line; std::getline(lines, line);)
            n += line.find(text) != std::string::npos;
        return n;
    }
    // The answer line that follows `answer` ("took MS"), as milliseconds; -1 when missing.
    long tookAfter(const std::string& answer) const {
        auto it = std::find(answers.begin(), answers.end(), answer);
        if (it == answers.end() || ++it == answers.end() || it->rfind("took ", 0) != 0)
            return -1;
        return std::stol(it->substr(5));
    }
};

// Checked JNI ("WARNING: JNI local refs ...", "WARNING in native method ...", "Warning: ...
// handler modified") and the sanitizers' reports, on either stream.
bool isComplaint(const std::string& line) {
    return line.find("WARNING") != std::string::npos || line.rfind("Warning:", 0) == 0 ||
           line.find("ERROR: AddressSanitizer") != std::string::npos ||
           line.find("runtime error:") != std::string::npos;
}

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
        // No shell between: the sanitizer's runtime is preloaded into the JVM alone (Debian's dash
        // does not start with ThreadSanitizer's runtime preloaded). The JVM keeps SIGSEGV for
        // itself and never frees much at exit, so segv handling and leak checks stay off there.
        std::vector<std::string> argv = {"env"};
        if (*PLUMVALE_JNI_PRELOAD) {
            argv.push_back(std::string("LD_PRELOAD=") + PLUMVALE_JNI_PRELOAD);
            if (PLUMVALE_JNI_TSAN)
                argv.push_back("TSAN_OPTIONS=handle_segv=0:second_deadlock_stack=1:suppressions=" +
                               std::string(PLUMVALE_SOURCE_DIR) + "/scripts/tsan.supp");
            else
                argv.push_back(
                    "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0");
        }
        for (const std::string& word :
             {std::string("SDL_AUDIODRIVER=dummy"), std::string("java"), std::string("-Xcheck:jni"),
              std::string("-Xss4m"), "-Djava.library.path=" + std::string(PLUMVALE_JNI_LIBRARY_DIR),
              std::string("-cp"), classes, std::string("org.plumvale.game.ShellDriver")})
            argv.push_back(word);
        ChildProcess java(argv,
                          ChildProcess::Files{scriptFile.string(), out.string(), err.string()});
        Session session;
        session.status = java.waitForExit(120s);
        std::ifstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (isComplaint(line))
                session.warnings.push_back(line);
            if (line.rfind("call ", 0) == 0)
                session.calls.push_back(line.substr(5));
            else
                session.answers.push_back(line);
        }
        std::stringstream errors;
        errors << std::ifstream(err).rdbuf();
        session.errors = errors.str();
        std::istringstream errorLines(session.errors);
        for (std::string line; std::getline(errorLines, line);) {
            if (isComplaint(line))
                session.warnings.push_back(line);
        }
        // Every session fails on a complaint, whatever else its test looks at.
        for (const std::string& warning : session.warnings)
            ADD_FAILURE() << "the JVM or a sanitizer complained: " << warning;
        useStore();
        return session;
    }

    // A player past the tutorial, launched for the n-th time.
    void pastTheTutorial(int launchesBefore) {
        ASSERT_TRUE(MGRecordIO::write("file_complete_tutorial", 1));
        ASSERT_TRUE(MGRecordIO::write("file_boot_count", launchesBefore));
    }

    // Whether the session's store holds the key at all (a read of a missing one answers 0).
    bool isStored(const std::string& key) {
        sqlite3* db = nullptr;
        bool found = false;
        const std::string file = (dir_ / "data" / "UserDefault.sqlite").string();
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT 1 FROM records WHERE key = ?", -1, &query,
                                   nullptr) == SQLITE_OK) {
                sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                found = sqlite3_step(query) == SQLITE_ROW;
            }
            sqlite3_finalize(query);
        }
        sqlite3_close(db);
        return found;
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

TEST_F(JniShellTest, ManyCallsQueuedBetweenTwoFramesRunInTheNextAndLeaveNoReferenceBehind) {
    pastTheTutorial(5);
    // Forty back keys from another thread while no frame runs: the next frame runs them all,
    // each reaching the shell (the farm's exit screen), all inside one native call, where
    // checked JNI counts every local reference the bridge forgot to drop.
    const Session session = play(
        "uptime 5000\n"
        "init 320 568\n"
        "frames 60\n"
        "calls\n"
        "burst 40 back\n"
        "frames 1\n"
        "calls\n");
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    EXPECT_EQ(session.count("displayBead"), 40u);
}

TEST_F(JniShellTest, CallsAfterTheRenderingThreadHasEndedRunOnTheCallersThread) {
    pastTheTutorial(5);
    ASSERT_TRUE(MGRecordIO::writeLong("gametotalscore_file", 123456789));
    // The surface's thread brings the game online and ends; the activity then goes on calling.
    const Session session = play(
        "uptime 5000\n"
        "renderer 320 568 480\n"
        "calls\n"
        "timed total\n"
        "timed aspect\n"
        "review-yes\n"
        "pause\n"
        "calls\n");
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    // Answered there and then, not after a wait for a frame that never comes.
    EXPECT_GE(session.tookAfter("total 123456789"), 0);
    EXPECT_LT(session.tookAfter("total 123456789"), 1500);  // a wait for a frame takes 2 s
    EXPECT_GE(session.tookAfter("aspect 1.775"), 0);
    EXPECT_LT(session.tookAfter("aspect 1.775"), 1500);
    // The player's "yes" was recorded and the pause saved the farm (the score and a snapshot).
    EXPECT_EQ(MGRecordIO::maxRecord("file_review"), 1);
    EXPECT_TRUE(session.saw("showMarket"));
    EXPECT_TRUE(isStored("gamescore_file"));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "UserDefault.sqlite.snapshot.prev"));
}

TEST_F(JniShellTest, AnExitBackupAfterTheRenderingThreadHasEndedSavesTheFarm) {
    pastTheTutorial(5);
    const Session session = play(
        "uptime 5000\n"
        "renderer 320 568 480\n"
        "bead-exit\n");
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    EXPECT_TRUE(isStored("gamescore_file"));
    EXPECT_GT(MGRecordIO::maxRecordLong("end_timestamp_file"), 1000000000);
}

TEST_F(JniShellTest, AThreadMadeAfterTheRenderingThreadEndedNeverPassesForIt) {
    pastTheTutorial(5);
    // New threads are often given the ended thread's id; none of them may run a frame.
    const Session session = play(
        "uptime 5000\n"
        "renderer 320 568 30\n"
        "threads 7 frames 1\n");
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    EXPECT_EQ(session.logged("a frame was asked for off the rendering thread; skipped"), 7u);
}

TEST_F(JniShellTest, WhileNoFrameRunsAnswersAreTheLastPublishedOrAFailureJavaCanTellApart) {
    pastTheTutorial(5);
    ASSERT_TRUE(MGRecordIO::writeLong("gametotalscore_file", 123456789));
    const fs::path picture = dir_ / "stalled.png";
    const Session session = play(
        "uptime 5000\n"
        "init 320 568\n"
        "frames 30\n"
        "stalled total\n"
        "stalled aspect\n"
        "stalled picture " +
        picture.string() +
        "\n"
        "picture " +
        picture.string() + "\n");
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    EXPECT_TRUE(session.answered("total 123456789"));
    EXPECT_TRUE(session.answered("aspect 1.775"));
    EXPECT_TRUE(
        session.answered("picture failed the picture was not taken: no frame ran within 2 s"));
    // From the rendering thread itself the picture is taken at once.
    EXPECT_TRUE(session.answered("picture true"));
    EXPECT_FALSE(session.answered("total 0"));
    EXPECT_EQ(session.logged("the total score was not read: no frame ran within 2 s"), 1u);
    EXPECT_EQ(session.logged("the aspect ratio was not read: no frame ran within 2 s"), 1u);
    EXPECT_EQ(session.logged("was not taken: no frame ran within 2 s"), 1u);
}

TEST_F(JniShellTest, ExitingWhileCallersWaitOrFramesRunEndsCleanly) {
    pastTheTutorial(5);
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"callers waiting for a frame that does not come",
         "init 320 568\nframes 30\nspin total\nspin aspect\nspin review-yes\nwait 300\nexit\n"},
        {"a rendering thread in the middle of its frames",
         "spin-renderer 320 568\nwait 1500\nspin total\nspin review-yes\nspin pause\n"
         "spin resume\nwait 300\nexit\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Session session = play("uptime 5000\n" + c.script);
        SCOPED_TRACE(session.errors);
        EXPECT_EQ(session.status, 0);
        EXPECT_TRUE(session.answered("exit"));
    }
}

TEST_F(JniShellTest, ManyThreadsCallingEveryEntryPointWhileFramesStallAreAllAnsweredInTime) {
    pastTheTutorial(5);
    const Session session = play("uptime 5000\ninit 320 568\nframes 30\nstress 4 6 " +
                                 (dir_ / "s.png").string() + "\n");
    SCOPED_TRACE(session.errors);
    ASSERT_EQ(session.status, 0);
    const auto line = std::find_if(session.answers.begin(), session.answers.end(),
                                   [](const std::string& a) { return a.rfind("stress ", 0) == 0; });
    ASSERT_NE(line, session.answers.end());
    long calls = 0, slowest = 0;
    ASSERT_EQ(std::sscanf(line->c_str(), "stress %ld calls, slowest %ld ms", &calls, &slowest), 2)
        << *line;
    EXPECT_GT(calls, 100);
    // A caller waits 2 s for a frame at most; the stall is 4 s, so one that waited for its end
    // would show.
    EXPECT_LT(slowest, 3500) << *line;
    EXPECT_GE(session.logged("no frame ran within 2 s"), 1u);
}
