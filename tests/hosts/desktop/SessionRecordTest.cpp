// A session of the real `plumvale` window under Xvfb, played with synthetic input (swipes over
// the field, a purchase, a trip to the Edo farm, a bet at the lucky lot machine, leaving through
// the back key and the exit prompt) and recorded with --record; plumvale-sim then replays the
// script and finds the state the window reached.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "VirtualScreen.h"
#include "XDisplayDriver.h"
#include "engine/res/FileUtils.h"
#include "engine/store/UserDefault.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

constexpr int kSessionWindowHeight = 1136;  // the window's pixels are the design's, y flipped
const char* const kSim = PLUMVALE_BINARY_DIR "/hosts/sim/plumvale-sim";
const char* const kGame = PLUMVALE_BINARY_DIR "/hosts/desktop/plumvale";

// A player well on: past the tutorial, with money, factories and both other farms open.
const std::map<std::string, engine::UserDefault::Value> kStart = {
    {"file_complete_tutorial", int64_t{1}},
    {"first_visit_to_zimbabwe", int64_t{1}},
    {"first_visit_to_edo", int64_t{1}},
    {"showed_help_zimbabwe", int64_t{1}},
    {"showed_help_edo", int64_t{1}},
    {"gamescore_file", std::string("100000")},
    {"gametotalscore_file", std::string("10000000000000000")},
    {"gametotalscore_zimbabwe_file", std::string("10000000000000000")},
    {"gamescore_edo_file", std::string("100000")},
    {"itemlevel_type0_file", int64_t{20}},
    {"itemlevel_type3_file", int64_t{5}},
    {"itemlevel_edo_type0_file", int64_t{5}},
};

bool haveProgram(const char* program) {
    const std::string probe = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs plumvale-sim on a script; its exit status and the JSON lines it printed.
int simulate(const fs::path& script, const fs::path& out, std::vector<json>* lines) {
    const std::string command = std::string(kSim) + " --content " + PLUMVALE_CONTENT_DIR + " " +
                                script.string() + " >" + out.string() + " 2>" + out.string() +
                                ".log";
    const int status = std::system(command.c_str());
    std::istringstream text(readFile(out));
    for (std::string line; std::getline(text, line);) {
        if (!line.empty())
            lines->push_back(json::parse(line, nullptr, false));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where each control of the session sits, from the game's own layout: the simulator plays the
// same steps and says where it pressed.
std::map<std::string, std::pair<int, int>> controls(const fs::path& dir) {
    std::ofstream script(dir / "rehearsal.sim");
    for (const auto& [key, value] : kStart) {
        if (const auto* n = std::get_if<int64_t>(&value))
            script << "record int " << key << " " << *n << "\n";
        else
            script << "record text " << key << " " << std::get<std::string>(value) << "\n";
    }
    script << "launch 640 1136\nrun 2\n"
              "where shop\ntap shop\nrun 1\nwhere buy 0\ntap buy 0\nrun 0.5\n"
              "where shop-back\ntap shop-back\nrun 1\n"
              "where travel\ntap travel\nrun 1\nwhere travel-go 3\ntap travel-go 3\nrun 2\n"
              "where lucky-machine\ntap lucky-machine\nrun 1\nwhere lucky-input\n"
              "tap lucky-input\ntype 100\nedit return\nwhere lucky-lever\n";
    script.close();
    std::vector<json> lines;
    EXPECT_EQ(simulate(dir / "rehearsal.sim", dir / "rehearsal.out", &lines), 0)
        << readFile(dir / "rehearsal.out");
    std::map<std::string, std::pair<int, int>> at;
    for (const json& line : lines) {
        if (line.contains("where")) {
            at[line["where"]] = {static_cast<int>(line["x"].get<double>()),
                                 kSessionWindowHeight - static_cast<int>(line["y"].get<double>())};
        }
    }
    return at;
}

}  // namespace

TEST(SessionRecord, AWindowSessionReplaysInTheSimulatorToTheSameState) {
    if (!haveProgram("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
    const fs::path dir =
        fs::temp_directory_path() / ("plumvale-record-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const auto at = controls(dir);
    for (const char* name : {"shop", "buy 0", "shop-back", "travel", "travel-go 3", "lucky-machine",
                             "lucky-input", "lucky-lever"})
        ASSERT_TRUE(at.count(name)) << "the rehearsal did not find " << name;

    engine::FileUtils::getInstance().setWritablePath((dir / "data").string());
    for (const auto& [key, value] : kStart) {
        auto* store = engine::UserDefault::getInstance();
        if (const auto* n = std::get_if<int64_t>(&value))
            ASSERT_TRUE(store->setIntegerForKey(key.c_str(), static_cast<int>(*n)));
        else
            ASSERT_TRUE(store->setStringForKey(key.c_str(), std::get<std::string>(value)));
    }
    engine::UserDefault::destroyInstance();

    VirtualScreen screen;
    ASSERT_FALSE(screen.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", screen.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("PLUMVALE_TIMESERVER_URL");  // the host answers the time itself
    // LeakSanitizer cannot walk the X11 driver's threads at exit (see DesktopWindowTest).
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const fs::path recorded = dir / "session.sim";
    ChildProcess game({"sh", "-c",
                       "exec \"$0\" --data \"$1\" --content \"$2\" --record \"$3\" --dialogs yes "
                       "2>\"$4\"",
                       kGame, (dir / "data").string(), PLUMVALE_CONTENT_DIR, recorded.string(),
                       (dir / "game.log").string()},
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
    auto click = [&](const char* name, std::chrono::milliseconds settle) {
        x.click(at.at(name).first, at.at(name).second);
        std::this_thread::sleep_for(settle);
    };

    // Online, then a few production ticks' coins on the field, swept up row by row.
    std::this_thread::sleep_for(5s);
    for (int y = 300; y <= 800; y += 50) {
        x.press(30, kSessionWindowHeight - y);
        for (int step = 1; step <= 12; ++step) {
            std::this_thread::sleep_for(15ms);
            x.moveTo(30 + step * 48, kSessionWindowHeight - y - step * 2);
        }
        x.release();
        std::this_thread::sleep_for(60ms);
    }
    std::this_thread::sleep_for(1s);
    // A recorded frame is 1/60 s of the game however long it took, so a loaded machine makes
    // the boards slide slower: each settles for several times its slide.
    click("shop", 2s);
    click("buy 0", 1s);
    click("shop-back", 2s);
    click("travel", 2s);
    click("travel-go 3", 4s);
    click("lucky-machine", 2s);
    click("lucky-input", 1s);
    x.type("100", true);
    std::this_thread::sleep_for(1s);
    click("lucky-lever", 4s);
    // A touch takes the drawn prize; the back key closes the machine, then asks whether to leave,
    // and the answer is yes.
    x.click(320, kSessionWindowHeight - 600);
    std::this_thread::sleep_for(1500ms);
    for (int press = 0; press < 4 && game.waitForExit(2s) < 0; ++press)
        x.pressKey("Escape");
    ASSERT_EQ(game.waitForExit(30s), 0) << readFile(dir / "game.log");

    // The script holds what was played.
    const std::string script = readFile(recorded);
    for (const char* part : {"\nlaunch ", "\ntouch moved ", "\nrandom ", "\nserver body ",
                             "\ntype 1\n", "\nedit return\n", "\nback\n", "\nshell bead-exit\n",
                             "\nbackground\n", "\nexpect /records ", "\nstate\n"})
        EXPECT_NE(script.find(part), std::string::npos) << "no \"" << part << "\" in\n" << script;

    // What the window reached: a purchase, the Edo farm, the bet, coins swept into the total.
    engine::FileUtils::getInstance().setWritablePath((dir / "data").string());
    const auto records = engine::UserDefault::getInstance()->allRecords();
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(records.at("itemlevel_type0_file"), engine::UserDefault::Value(int64_t{21}));
    EXPECT_EQ(records.at("last_visit_farm_type"), engine::UserDefault::Value(int64_t{3}));
    EXPECT_EQ(records.at("luckylot_lastvalue"), engine::UserDefault::Value(std::string("100")));
    EXPECT_GT(std::stoll(std::get<std::string>(records.at("gametotalscore_file"))),
              10000000000000000LL)
        << "the swipes collected nothing";

    // The replay: every `expect` of the script holds (exit 0), and its last state is the same.
    std::vector<json> lines;
    EXPECT_EQ(simulate(recorded, dir / "replay.out", &lines), 0)
        << readFile(dir / "replay.out") << readFile(dir / "replay.out.log");
    ASSERT_FALSE(lines.empty());
    const json& last = lines.back();
    EXPECT_EQ(last["scene"], "EdoGameScene");
    json saved = json::object();
    for (const auto& [key, value] : records) {
        if (const auto* n = std::get_if<int64_t>(&value))
            saved[key] = *n;
        else
            saved[key] = std::get<std::string>(value);
    }
    EXPECT_EQ(last["records"], saved);
    fs::remove_all(dir);
}
