// The real `plumvale` binary in a real X window (Xvfb): it comes online against its own
// timestamp responder, draws the farm, answers a synthetic click and saves on window close.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include "VirtualScreen.h"
#include "XDisplayDriver.h"
#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/store/StoreLock.h"
#include "engine/store/UserDefault.h"
#include "game/play/BackgroundLayer.h"
#include "game/store/BackupFileManager.h"
#include "game/util/WindowUtility.h"
#include "tests/server/ChildProcess.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 1136;

bool have(const char* program) {
    const std::string probe = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// The picture the host wrote for SIGUSR1: distinct colours in a coarse sample, and its mean.
struct Picture {
    bool loaded = false;
    size_t colours = 0;
    double brightness = 0;
};

Picture look(const fs::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return picture;
    std::set<uint32_t> colours;
    double sum = 0;
    size_t samples = 0;
    for (int y = 0; y < rgba->h; y += 7) {
        for (int x = 0; x < rgba->w; x += 7) {
            const auto* px = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            colours.insert((px[0] >> 3) << 10 | (px[1] >> 3) << 5 | (px[2] >> 3));
            sum += (px[0] + px[1] + px[2]) / 3.0;
            ++samples;
        }
    }
    SDL_FreeSurface(rgba);
    picture.loaded = true;
    picture.colours = colours.size();
    picture.brightness = samples ? sum / static_cast<double>(samples) : 0;
    return picture;
}

// Asks the running game for a picture and waits for the file to be replaced.
Picture capture(ChildProcess& game, const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (attempt % 10 == 0)
            game.signal(SIGUSR1);
        std::this_thread::sleep_for(50ms);
        // The game may still be writing it (slow under the sanitizers): read it once whole.
        if (fs::exists(file, ec)) {
            Picture picture = look(file);
            if (picture.loaded)
                return picture;
        }
    }
    return {};
}

// Where the shop button sits on screen, from the game's own layout of this window size.
engine::Vec2 shopButtonCentre() {
    engine::Director::getInstance().reset();
    engine::Director::getInstance().setFrameSize(engine::Size(kWindowWidth, kWindowHeight));
    engine::Director::getInstance().setDesignResolutionSize(640, 1136);
    engine::FileUtils::getInstance().setContentRoot(PLUMVALE_CONTENT_DIR);
    engine::FileUtils::getInstance().setSearchPaths({"images", "images/hd", "sounds"});
    WindowUtility::calculateDisplayScale(640, 1136);
    BackgroundLayer* layer = BackgroundLayer::create(nullptr, FarmCore::JAPAN);
    const engine::Rect box = layer->getShopMenuBoundingBox();
    engine::Director::getInstance().reset();
    return engine::Vec2(box.getMidX(), box.getMidY());
}

// The log the game writes to standard error, read back whole.
std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Waits (up to a limit generous for a loaded machine) until the log holds `what` `times` times.
bool waitForLog(const fs::path& log, const std::string& what, size_t times = 1) {
    for (auto until = std::chrono::steady_clock::now() + 60s;
         std::chrono::steady_clock::now() < until;) {
        if (occurrences(textOf(log), what) >= times)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// CPU time (user + system) the process has used so far, in seconds.
double cpuSeconds(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stoull(field);
        if (i == 15)
            system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One run of the real binary in its own Xvfb, with a data folder of its own made from the given
// integer records.
class WindowGame {
public:
    WindowGame(const std::string& name, const std::vector<std::pair<std::string, int>>& records,
               const std::string& dialogs)
        : dir_(fs::temp_directory_path() / ("plumvale-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        engine::FileUtils::getInstance().setWritablePath(data());
        for (const auto& [key, value] : records)
            EXPECT_TRUE(engine::UserDefault::getInstance()->setIntegerForKey(key.c_str(), value));
        engine::UserDefault::destroyInstance();
        if (screen_.name().empty())
            return;
        setenv("DISPLAY", screen_.name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("PLUMVALE_TIMESERVER_URL");  // the host answers the time itself
        // LeakSanitizer cannot walk the threads the X11 and GL drivers start in the window
        // build (it stops with a fatal error at exit); the unit suites check the game's own code
        // for leaks.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        game_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{
                "sh", "-c",
                "exec \"$0\" --data \"$1\" --content \"$2\" --capture \"$3\" --dialogs \"$4\" "
                "2>\"$5\"",
                PLUMVALE_BINARY_DIR "/hosts/desktop/plumvale", data(), PLUMVALE_CONTENT_DIR,
                shot().string(), dialogs, log().string()},
            false);
        x_ = std::make_unique<XDisplayDriver>(screen_.name());
        for (int i = 0; i < 600 && x_->connected() && !shown_; ++i) {
            shown_ = x_->findWindow("Plumvale");
            if (!shown_)
                std::this_thread::sleep_for(100ms);
        }
    }
    ~WindowGame() {
        game_.reset();
        engine::UserDefault::destroyInstance();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    bool started() const { return game_ && game_->started() && shown_; }
    ChildProcess& game() { return *game_; }
    XDisplayDriver& x() { return *x_; }
    std::string data() const { return (dir_ / "data").string(); }
    fs::path shot() const { return dir_ / "shot.png"; }
    fs::path log() const { return dir_ / "game.log"; }
    std::string logText() const { return textOf(log()); }

    // Waits until the farm is on screen and online (the waiting curtain gone: a bright,
    // colourful picture).
    Picture waitForFarm() {
        Picture farm;
        for (auto until = std::chrono::steady_clock::now() + 60s;
             std::chrono::steady_clock::now() < until;) {
            farm = capture(*game_, shot());
            if (farm.loaded && farm.colours > 40 && farm.brightness > 60)
                break;
            std::this_thread::sleep_for(200ms);
        }
        return farm;
    }

    // Closes the window and returns the exit status.
    int close() {
        x_->requestClose();
        return game_->waitForExit(60s);
    }

private:
    fs::path dir_;
    VirtualScreen screen_;
    std::unique_ptr<ChildProcess> game_;
    std::unique_ptr<XDisplayDriver> x_;
    bool shown_ = false;
};

// The colour at the middle of a captured picture (the prompt board sits there).
SDL_Color middleOf(const fs::path& file) {
    SDL_Color colour{0, 0, 0, 0};
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        return colour;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return colour;
    const auto* px =
        static_cast<const uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
    colour = SDL_Color{px[0], px[1], px[2], px[3]};
    SDL_FreeSurface(rgba);
    return colour;
}

TEST(DesktopWindow, ComesOnlineDrawsTheFarmTakesAClickAndSavesOnClose) {
    if (!have("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
    VirtualScreen screen;
    ASSERT_FALSE(screen.name().empty()) << "Xvfb did not start";

    const fs::path dir =
        fs::temp_directory_path() / ("plumvale-window-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    // A player past the tutorial, so the farm plays at once.
    engine::FileUtils::getInstance().setWritablePath((dir / "data").string());
    fs::create_directories(dir / "data");
    ASSERT_TRUE(engine::UserDefault::getInstance()->setIntegerForKey("file_complete_tutorial", 1));
    engine::UserDefault::destroyInstance();
    const fs::path log = dir / "game.log";
    setenv("DISPLAY", screen.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("PLUMVALE_TIMESERVER_URL");  // the host answers the time itself
    // LeakSanitizer cannot walk the threads the X11 and GL drivers start in the window build
    // (it stops with a fatal error at exit); the unit suites check the game's own code for leaks.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ChildProcess game({"sh", "-c",
                       "exec \"$0\" --data \"$1\" --content \"$2\" --capture \"$3\" --dialogs no "
                       "2>\"$4\"",
                       PLUMVALE_BINARY_DIR "/hosts/desktop/plumvale", (dir / "data").string(),
                       PLUMVALE_CONTENT_DIR, shot.string(), log.string()},
                      false);
    ASSERT_TRUE(game.started());
    XDisplayDriver x(screen.name());
    ASSERT_TRUE(x.connected());
    bool shown = false;
    for (int i = 0; i < 300 && !shown; ++i) {
        shown = x.findWindow("Plumvale");
        if (!shown)
            std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(shown) << "no window named Plumvale";
    bool icon = false;
    for (int i = 0; i < 300 && !icon; ++i) {
        icon = x.hasIcon(64);
        if (!icon)
            std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(icon) << "the window has no icon from the pack";

    // Online: the waiting curtain is gone, so the picture brightens and shows the farm.
    Picture farm;
    for (auto until = std::chrono::steady_clock::now() + 30s;
         std::chrono::steady_clock::now() < until;) {
        farm = capture(game, shot);
        if (farm.loaded && farm.colours > 40 && farm.brightness > 60)
            break;
        std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(farm.loaded) << "no picture from the game";
    EXPECT_GT(farm.colours, 40u) << "the window looks blank";
    // The first window of that name may have been replaced when the host made its renderer
    // (SDL recreates it for the renderer's visual); the one that drew the farm is clicked.
    ASSERT_TRUE(x.findWindow("Plumvale")) << "the window went after drawing the farm";

    // A click on the shop button opens the shop board: the picture changes.
    const engine::Vec2 button = shopButtonCentre();
    x.click(static_cast<int>(button.x), kWindowHeight - static_cast<int>(button.y));
    // The board slides in over 0.2 s; a loaded machine may take seconds to draw it. (Without a
    // factory nothing else moves on this farm, so only the click can change the picture.)
    Picture shop;
    for (auto until = std::chrono::steady_clock::now() + 20s;
         std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(500ms);
        shop = capture(game, shot);
        if (shop.loaded && shop.brightness != farm.brightness)
            break;
    }
    ASSERT_TRUE(shop.loaded);
    EXPECT_NE(shop.brightness, farm.brightness) << "the click changed nothing";

    // Closing the window, as a window manager asks: the game saves and ends cleanly.
    x.requestClose();
    const int status = game.waitForExit(20s);
    std::ifstream logFile(log);
    std::stringstream logText;
    logText << logFile.rdbuf();
    EXPECT_EQ(status, 0) << logText.str();

    // The farm was saved with a trusted time: the Japan end time is there and recent.
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance().setWritablePath((dir / "data").string());
    const int64_t saved = BackupFileManager::restoreGameEndTime(FarmCore::JAPAN);
    EXPECT_GT(saved, static_cast<int64_t>(std::time(nullptr)) - 120) << "no recent end time saved";
    engine::UserDefault::destroyInstance();
    fs::remove_all(dir);
}

TEST(DesktopWindow, APromptIsDrawnInTheFrameWhichKeepsComingAndReturnAnswersIt) {
    if (!have("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
    // The third launch of a player past the tutorial asks for a review.
    WindowGame window("prompt", {{"file_complete_tutorial", 1}, {"file_boot_count", 2}}, "ask");
    ASSERT_TRUE(window.started()) << window.logText();
    ASSERT_TRUE(waitForLog(window.log(), "prompt \"Plumvale\" shown")) << window.logText();

    // Behind the board the game keeps drawing: every picture asked for is a new frame, and
    // each shows the board (cream) over the middle of the field.
    for (int i = 0; i < 3; ++i) {
        const Picture picture = capture(window.game(), window.shot());
        ASSERT_TRUE(picture.loaded) << "no new frame behind the prompt";
        const SDL_Color middle = middleOf(window.shot());
        EXPECT_GT(middle.r, 200) << "no board in the middle";
        EXPECT_GT(middle.g, 190);
    }

    window.x().pressKey("Return");
    ASSERT_TRUE(waitForLog(window.log(), "answered \"Review now\"")) << window.logText();
    // The answer reached the game, which opened the store page: a second prompt, answered too.
    ASSERT_TRUE(waitForLog(window.log(), "prompt \"Plumvale\" shown", 2)) << window.logText();
    window.x().pressKey("Escape");
    ASSERT_TRUE(waitForLog(window.log(), "answered \"OK\"")) << window.logText();
    EXPECT_NE(capture(window.game(), window.shot()).loaded, false);

    EXPECT_EQ(window.close(), 0) << window.logText();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance().setWritablePath(window.data());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("file_review"), 1);
}

TEST(DesktopWindow, AMouseBackButtonUnderAPromptAnswersItAndNeverReachesTheGame) {
    if (!have("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
    WindowGame window("prompt-back", {{"file_complete_tutorial", 1}, {"file_boot_count", 2}},
                      "ask");
    ASSERT_TRUE(window.started()) << window.logText();
    ASSERT_TRUE(waitForLog(window.log(), "prompt \"Plumvale\" shown")) << window.logText();

    // The mouse's back button is the back key: under a prompt it is the prompt's last button,
    // as Escape is, and the farm behind (which would ask to leave) never hears of it.
    window.x().click(kWindowWidth / 2, kWindowHeight / 2, 8);
    ASSERT_TRUE(waitForLog(window.log(), "answered \"Not now\"")) << window.logText();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(capture(window.game(), window.shot()).loaded);
    EXPECT_EQ(occurrences(window.logText(), "prompt \"Plumvale\" shown"), 1u) << window.logText();
    EXPECT_EQ(window.close(), 0) << window.logText();
}

TEST(DesktopWindow, AWindowOutOfSightDrawsNothingAndSleepsUntilItIsBack) {
    if (!have("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
    WindowGame window("hidden", {{"file_complete_tutorial", 1}}, "no");
    ASSERT_TRUE(window.started()) << window.logText();
    ASSERT_TRUE(window.waitForFarm().loaded) << window.logText();
    const long pid = window.x().ownerPid();
    ASSERT_GT(pid, 0);

    const size_t away = occurrences(window.logText(), "window out of sight");
    const size_t back = occurrences(window.logText(), "window back in sight");
    window.x().hide();
    ASSERT_TRUE(waitForLog(window.log(), "window out of sight", away + 1)) << window.logText();
    // A picture asked for now waits for a frame that does not come while the window is away,
    // and the process sleeps meanwhile.
    std::error_code ec;
    fs::remove(window.shot(), ec);
    window.game().signal(SIGUSR1);
    const double cpuBefore = cpuSeconds(pid);
    const auto wallBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(2s);
    const double cpu = cpuSeconds(pid) - cpuBefore;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    EXPECT_FALSE(fs::exists(window.shot())) << "a frame was drawn while out of sight";
    EXPECT_LT(cpu / wall, 0.05) << "the hidden game used " << cpu << " s of CPU in " << wall
                                << " s";

    // Back on screen, frames come again: the picture asked for while away is drawn.
    window.x().show();
    ASSERT_TRUE(waitForLog(window.log(), "window back in sight", back + 1)) << window.logText();
    bool drawn = false;
    for (auto until = std::chrono::steady_clock::now() + 60s;
         !drawn && std::chrono::steady_clock::now() < until;) {
        drawn = fs::exists(window.shot());
        if (!drawn)
            std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(drawn) << "no frame after the window came back";
    EXPECT_EQ(window.close(), 0) << window.logText();
}

// Whether the process has ended (a zombie no one reaps has too).
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

TEST(DesktopWindow, ATestKilledTakesItsXvfbWithIt) {
    if (!have("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
    // A test process (forked) starts its screen, tells its server's pid and is killed, as
    // ctest's timeout kills a test: no teardown runs, and the server must go all the same.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        close(fds[0]);
        VirtualScreen screen;
        const pid_t server = screen.name().empty() ? -1 : screen.serverPid();
        if (write(fds[1], &server, sizeof server) != static_cast<ssize_t>(sizeof server))
            _exit(1);
        pause();
        _exit(0);
    }
    close(fds[1]);
    pid_t server = -1;
    pollfd p{fds[0], POLLIN, 0};
    const bool told = poll(&p, 1, 60000) > 0 &&
                      read(fds[0], &server, sizeof server) == static_cast<ssize_t>(sizeof server);
    close(fds[0]);
    kill(test, SIGKILL);
    waitpid(test, nullptr, 0);
    ASSERT_TRUE(told) << "the test process told no server";
    ASSERT_GT(server, 0) << "Xvfb did not start";
    bool gone = false;
    for (auto until = std::chrono::steady_clock::now() + 20s;
         !gone && std::chrono::steady_clock::now() < until;) {
        gone = ended(server);
        if (!gone)
            std::this_thread::sleep_for(50ms);
    }
    if (!gone)
        kill(server, SIGKILL);
    EXPECT_TRUE(gone) << "Xvfb " << server << " outlived the test that started it";
}

TEST(DesktopWindow, WithNoDisplayItSaysSoOnOneLineAndFails) {
    const fs::path dir =
        fs::temp_directory_path() / ("plumvale-nodisplay-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "runtime");
    const fs::path errors = dir / "errors.txt";
    // No X, no Wayland, no driver asked for by name (a runtime folder keeps the Wayland library
    // from complaining about its absence).
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" +
        (dir / "runtime").string() +
        "' ASAN_OPTIONS=detect_leaks=0 '" PLUMVALE_BINARY_DIR "/hosts/desktop/plumvale' --data '" +
        (dir / "data").string() + "' --content '" PLUMVALE_CONTENT_DIR "' --dialogs no 2>'" +
        errors.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string text = textOf(errors);
    EXPECT_EQ(occurrences(text, "\n"), 1u) << text;
    EXPECT_EQ(text.rfind("plumvale: cannot open the game's window: ", 0), 0u) << text;
    fs::remove_all(dir);
}

TEST(DesktopWindow, ASecondGameOnTheSameSavesSaysSoAndFails) {
    const fs::path dir =
        fs::temp_directory_path() / ("plumvale-second-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path errors = dir / "errors.txt";
    // The first game, as far as the second can tell: it holds the saves' lock.
    auto first =
        engine::StoreLock::tryAcquire((dir / "data" / "UserDefault.sqlite").string(), nullptr);
    ASSERT_TRUE(first);
    const std::string command =
        "timeout 20 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
        "'" PLUMVALE_BINARY_DIR "/hosts/desktop/plumvale' --data '" +
        (dir / "data").string() + "' --content '" PLUMVALE_CONTENT_DIR "' --dialogs no 2>'" +
        errors.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "124: the second game ran on";
    const std::string text = textOf(errors);
    EXPECT_NE(text.find("plumvale: another game is using the saves in "), std::string::npos)
        << text;
    EXPECT_FALSE(fs::exists(dir / "data" / "UserDefault.sqlite"));
    fs::remove_all(dir);
}

}  // namespace
