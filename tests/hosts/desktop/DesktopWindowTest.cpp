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

#include "XDisplayDriver.h"
#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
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

// Xvfb on the first free display number, read back through -displayfd.
class VirtualScreen {
public:
    VirtualScreen() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     "1280x1400x24", "-nolisten", "tcp"},
            false);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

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

}  // namespace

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

    // A click on the shop button opens the shop board: the picture changes.
    const engine::Vec2 button = shopButtonCentre();
    x.click(static_cast<int>(button.x), kWindowHeight - static_cast<int>(button.y));
    std::this_thread::sleep_for(1500ms);  // the board slides in
    const Picture shop = capture(game, shot);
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
