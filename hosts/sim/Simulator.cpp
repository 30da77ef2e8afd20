/*
 * Plays a text script against the game and answers in JSON, one document per line. start()
 * prepares the data directory, store, audio, shell and a local time server, and has to succeed
 * before run() reads a script. run() parses each line and hands it to execute(), which finds a
 * handler; the handler drives the Director, the native entry points or the store and returns an
 * Outcome, and the first one that is not a pass ends the run. Game time moves by script only,
 * through stepFrame() and addUptime(). state() gathers scene, records and recorded calls into the
 * document that both the output and the expectations use.
 */
#include "Simulator.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/EditBox.h"
#include "engine/store/StoreLock.h"
#include "engine/store/UserDefault.h"
#include "game/app/NativeEntryPoints.h"
#include "game/bridge/Shell.h"
#include "game/core/FarmCore.h"
#include "game/core/TimeServerSetting.h"
#include "game/play/FarmScene.h"
#include "game/store/SaveTransfer.h"
#include "game/util/RandomSource.h"
#include "game/util/Timer.h"

using engine::Director;
using nlohmann::json;

namespace {

// Touches from `touch`, `swipe` and `tap` share this one id, so a `touch ended` closes the touch
// that an earlier `touch began` opened. Two fingers at once cannot be scripted.
constexpr int kTouchId = 1;
// A loopback answer comes in well under this; a transfer still running after it is left to
// arrive in a later frame rather than hanging the script.
constexpr auto kAnswerLimit = std::chrono::seconds(5);
// A fixed seed makes the same script draw the same numbers on each run; values that matter to a
// test can be set with `random`.
constexpr uint64_t kRandomSeed = 20140401;

// Neither online nor offline reads as "standby", the same word state() gives when there is no core
// at all.
const char* connectionName(const FarmCore* core) {
    if (core->isOnline())
        return "online";
    if (core->isOffline())
        return "offline";
    return "standby";
}

// The order of the scene's list is kept, so a script can address a coin by position, as in
// `/coins/0/type`.
json coinsJson(const std::vector<FarmSceneState::Coin>& coins) {
    json list = json::array();
    for (const FarmSceneState::Coin& coin : coins) {
        list.push_back({{"type", coin.type},
                        {"x", coin.x},
                        {"y", coin.y},
                        {"z", coin.z},
                        {"touchable", coin.touchable},
                        {"value", coin.value}});
    }
    return list;
}

// The boards of the tweet, travel, tutorial and lucky lot flows.
void flowsJson(const FarmSceneState& s, json& j) {
    // Starting from an explicit array keeps a scene without slots at `[]`; a default json would be
    // null instead.
    json slots = json::array();
    for (const FarmSceneState::TravelSlot& slot : s.travel.slots)
        slots.push_back({{"farm", slot.farm}, {"on", slot.on}});
    j["travel"] = {{"open", s.travel.open}, {"slots", slots}};
    // An absent lucky lot is null rather than an object with `open` false, so a script can tell
    // "not there" from "there but closed".
    if (s.lucky.present) {
        j["lucky"] = {
            {"open", s.lucky.open}, {"phase", s.lucky.phase},           {"text", s.lucky.text},
            {"bet", s.lucky.bet},   {"multiplier", s.lucky.multiplier}, {"shown", s.lucky.shown},
            {"help", s.lucky.help}, {"editing", s.lucky.editing}};
    } else {
        j["lucky"] = nullptr;
    }
    // Step 0 is a real step and gives `{"step": 0}`; a negative step stands for no tutorial and
    // gives null.
    j["tutorial"] = s.tutorialStep < 0 ? json(nullptr) : json{{"step", s.tutorialStep}};
    j["balloon"] = {{"scale", s.balloon.scale}, {"visible", s.balloon.visible}};
    j["helpBoard"] = s.helpBoard.empty() ? json(nullptr) : json(s.helpBoard);
}

// The keys written here are the paths that scripts name in `expect`, so renaming one breaks
// scripts. state() merges this object into its own top level: a key here replaces one set before
// the merge, such as `time`, and is itself replaced by one set after it, such as `records`.
json sceneJson(const FarmSceneState& s) {
    json j;
    j["scene"] = s.scene;
    j["score"] = s.score;
    j["total"] = s.total;
    j["shownScore"] = s.shownScore;
    j["shownTotal"] = s.shownTotal;
    j["level"] = s.level;
    j["production"] = s.production;
    j["fever"] = {{"on", s.fever.on}, {"elapsed", s.fever.elapsed}, {"total", s.fever.total}};
    json factories = json::array();
    for (const FarmSceneState::Factory& f : s.factories) {
        factories.push_back(
            {{"type", f.type}, {"line", f.line}, {"price", f.price}, {"maxLine", f.maxLine}});
    }
    j["factories"] = factories;
    j["counter"] = {{"count", s.counterCount}, {"vacuum", s.counterVacuum}};
    j["coins"] = coinsJson(s.coins);
    // Menus are keyed by name, not position, so scripts do not depend on their order. If two menus
    // carried the same name, the later one would win.
    json menus = json::object();
    for (const FarmSceneState::Menu& menu : s.menus)
        menus[menu.name] = {{"on", menu.on}, {"visible", menu.visible}};
    j["menus"] = menus;
    j["touch"] = s.touch;
    j["shopOpen"] = s.shopOpen;
    j["overlay"] = s.overlay;
    j["tutorialMode"] = s.tutorialMode;
    j["paused"] = s.paused;
    j["levelUpMessage"] = s.levelUpMessage.empty() ? json(nullptr) : json(s.levelUpMessage);
    j["factoryLevel"] = s.factoryLevel;
    j["helpBoardPending"] = s.helpBoardPending;
    j["backKey"] = s.backKey;
    flowsJson(s, j);
    return j;
}

// mkdtemp() replaces the six X characters in place with a unique ending, which is why the pattern
// is a writable string and is itself the result. An empty string reports failure to start().
std::string makeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plumvale-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return "";
    return pattern;
}

// One line of output; text from a damaged record that is not UTF-8 is shown replaced.
std::string oneLine(const json& j) {
    // An indent of -1 writes no line breaks, and those inside strings are escaped, so a reader can
    // treat each output line as a whole document. The default error handler would throw on bytes
    // that are not UTF-8.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

Simulator::Simulator(Options options) : options_(std::move(options)) {}

// The order matters. The game goes first, while the server, shell, store and audio it uses still
// exist. The responder's callback reads a member of this object, so it is dropped before the
// members are. The shell pointer is withdrawn because it points at `shell_`, and the store is
// closed before its directory is removed.
Simulator::~Simulator() {
    shutDownGame();
    server_.stop();
    responder_.reset();
    Shell::install(nullptr);
    engine::UserDefault::destroyInstance();
    engine::AudioEngine::destroyInstance();
    if (ownsDataDir_) {
        // With an error code remove_all() reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program. Only a directory this object made itself is
        // removed.
        std::error_code ignored;
        std::filesystem::remove_all(options_.dataDir, ignored);
    }
}

// Returns false with the reason in `*why`, which must not be null. The server is started before
// its base URL is read, and the store is opened only once its directory exists.
bool Simulator::start(std::string* why) {
    if (options_.dataDir.empty()) {
        options_.dataDir = makeTemporaryDirectory();
        ownsDataDir_ = true;
        if (options_.dataDir.empty()) {
            *why = "cannot make a temporary data directory";
            return false;
        }
    } else {
        // The error code is tested, not the return value, because create_directories() also
        // returns false when the directory is already there, which is fine here.
        std::error_code ec;
        std::filesystem::create_directories(options_.dataDir, ec);
        if (ec) {
            *why = "cannot make " + options_.dataDir + ": " + ec.message();
            return false;
        }
    }
    if (!server_.start(why))
        return false;

    auto& files = engine::FileUtils::getInstance();
    files.setContentRoot(options_.contentDir);
    files.setWritablePath(options_.dataDir);
    // refuseWrites() builds this same path again for its own connection, so the file name has to
    // stay the same in both places.
    engine::UserDefault::openAt(
        (std::filesystem::path(options_.dataDir) / "UserDefault.sqlite").string());
    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    // The plain pointer is taken before ownership moves to AudioEngine, because state() needs the
    // recording type to collect the played sounds. It is valid until destroyInstance() in the
    // destructor.
    audio_ = audio.get();
    engine::AudioEngine::setShared(std::move(audio));
    Shell::install(&shell_);
    shell_.setUptime(uptime_);
    RandomSource::shared().seed(kRandomSeed);
    TimeServerSetting::setBaseUrl(server_.baseUrl());
    // This is the answer the game gets until a script gives its own with `server`.
    server_.answerBody("1500000000\n");
    return true;
}

// --- the command tables ---

const std::map<std::string, Simulator::Handler>& Simulator::commands() {
    // Built once, on the first call. `state` and `where` are missing on purpose: they write to the
    // output stream, which a Handler is not given, so execute() deals with them before it looks
    // here. A new command needs an entry here and a handler that takes the ScriptLine alone.
    static const std::map<std::string, Handler> table = {
        {"record", &Simulator::doRecord},
        {"uptime", &Simulator::doUptime},
        {"boot", &Simulator::doBoot},
        {"server", &Simulator::doServer},
        {"random", &Simulator::doRandom},
        {"launch", &Simulator::doLaunch},
        {"run", &Simulator::doRun},
        {"away", &Simulator::doAway},
        {"background", &Simulator::doBackground},
        {"foreground", &Simulator::doForeground},
        {"touch", &Simulator::doTouch},
        {"swipe", &Simulator::doSwipe},
        {"tap", &Simulator::doTap},
        {"back", &Simulator::doBack},
        {"type", &Simulator::doType},
        {"edit", &Simulator::doEdit},
        {"shell", &Simulator::doShell},
        {"screenshot", &Simulator::doScreenshot},
        {"expect", &Simulator::doExpect},
        {"expect-calls", &Simulator::doExpectCalls},
        {"expect-size", &Simulator::doExpectSize},
        {"export", &Simulator::doExport},
        {"import", &Simulator::doImport},
        {"quit", &Simulator::doQuit},
    };
    return table;
}

namespace {

// A control the scene finds by its name.
Simulator::TapTarget named(const char* name) {
    // The lambda keeps the pointer, not a copy of the text, so `name` must outlive the static
    // table; the string literals passed below do. The `false` says that no number follows the
    // name.
    return {false, [name](FarmScene& s, long long) { return s.controlCentre(name); }};
}

}  // namespace

// Maps the button names of `tap` and `where` to a way of finding them. The flag tells locate()
// whether a number has to follow, and the function gives the centre, or no value when the control
// is not on the screen.
const std::map<std::string, Simulator::TapTarget>& Simulator::tapTargets() {
    static const std::map<std::string, TapTarget> table = {
        {"shop", {false, [](FarmScene& s, long long) { return s.controlCentre("shop"); }}},
        {"shop-back",
         {false, [](FarmScene& s, long long) { return s.controlCentre("shop-back"); }}},
        {"leaderboard",
         {false, [](FarmScene& s, long long) { return s.controlCentre("leaderboard"); }}},
        {"buy",
         {true,
          [](FarmScene& s, long long type) { return s.buyButtonCentre(static_cast<int>(type)); }}},
        // The boards of the tweet, travel, tutorial and lucky lot flows.
        {"twitter", named("twitter")},
        {"travel", named("travel")},
        {"travel-help", named("travel-help")},
        {"travel-off", named("travel-off")},
        {"travel-go",
         {true,
          [](FarmScene& s, long long farm) {
              // The number becomes part of the control's name: `tap travel-go 2` looks for the
              // control "travel-go 2".
              return s.controlCentre("travel-go " + std::to_string(farm));
          }}},
        {"travel-close", named("travel-close")},
        {"ok", named("ok")},
        {"tutorial-ok", named("tutorial-ok")},
        {"lucky-machine", named("lucky-machine")},
        {"lucky-input", named("lucky-input")},
        {"lucky-lever", named("lucky-lever")},
        {"lucky-all", named("lucky-all")},
        {"lucky-help", named("lucky-help")},
        {"lucky-help-close", named("lucky-help-close")},
        {"lucky-close", named("lucky-close")},
    };

    return table;
}

// Stops at the first line that does not pass and returns its status; later lines are not read. A
// script that reaches its end returns kPassed.
int Simulator::run(std::istream& script, std::ostream& out) {
    std::string text;
    int number = 0;
    while (std::getline(script, text)) {
        // The count goes up before blank lines are skipped, so the number in an error matches the
        // line number an editor shows.
        const ScriptLine line = ScriptLine::parse(++number, text);
        if (line.isEmpty())
            continue;
        const Outcome outcome = execute(line, out);
        if (outcome.status != kPassed) {
            // std::endl flushes, so a program that drives the simulator through a pipe gets the
            // line at once and not when a buffer fills.
            out << oneLine(json{{"error", outcome.message}, {"line", line.number}}) << std::endl;
            return outcome.status;
        }
    }
    return kPassed;
}

// `state` consumes the calls and sounds gathered so far, while the expectations only look at them.
// Both special commands come before the table lookup, which would report them as unknown.
Simulator::Outcome Simulator::execute(const ScriptLine& line, std::ostream& out) {
    if (line.command() == "state") {
        if (line.argumentCount() != 0)
            return Outcome::scriptError("state takes no arguments");
        out << oneLine(state(true)) << std::endl;
        return Outcome::ok();
    }
    if (line.command() == "where")
        return doWhere(line, out);
    const auto found = commands().find(line.command());
    if (found == commands().end())
        return Outcome::scriptError("unknown command \"" + line.command() + "\"");
    return (this->*(found->second))(line);
}

// Handlers that touch the Director or the native entry points call this first. The store, clock,
// server and random commands do not, so a script can prepare them before `launch`.
Simulator::Outcome Simulator::needsGame() const {
    if (!launched_)
        return Outcome::scriptError("the game has not been launched");
    return Outcome::ok();
}

// May be null even after a launch, so callers have to test the result.
FarmScene* Simulator::farmScene() const {
    return launched_ ? FarmScene::running() : nullptr;
}

// --- store, clock, server, random ---

Simulator::Outcome Simulator::written(bool committed) {
    // A write the store refuses ends the script with kCannotStart, which keeps it apart from a
    // failed expectation and from a mistake in the script.
    if (committed)
        return Outcome::ok();
    return {kCannotStart, "the store did not take the write"};
}

// Writes through the store instance that is already open, with or without a running game. A wrong
// word or a wrong number of arguments matches no branch and falls through to the usage message.
Simulator::Outcome Simulator::doRecord(const ScriptLine& line) {
    auto* store = engine::UserDefault::getInstance();
    const std::string kind = line.argumentCount() > 0 ? line.argument(0) : "";
    if (kind == "int" && line.argumentCount() == 3) {
        const auto value = parseInteger(line.argument(2));
        // The range is tested on the wide value before the cast: 2147483647 is stored, 2147483648
        // is a script error instead of wrapping to a negative number.
        if (!value || *value < INT32_MIN || *value > INT32_MAX)
            return Outcome::scriptError("record int needs a 32-bit integer");
        return written(
            store->setIntegerForKey(line.argument(1).c_str(), static_cast<int>(*value)).saved());
    }
    if (kind == "text" && line.argumentCount() >= 2) {
        // textAfter() counts the command word too, so 3 skips `record`, `text` and the key, and
        // the rest of the line is stored as one text, spaces included. A key with nothing after it
        // is accepted.
        return written(store->setStringForKey(line.argument(1).c_str(), line.textAfter(3)).saved());
    }
    if (kind == "erase" && line.argumentCount() == 2) {
        return written(store->deleteValueForKey(line.argument(1).c_str()).saved());
    }
    if (kind == "refuse" && line.argumentCount() == 2) {
        return refuseWrites(line.argument(1));
    }
    return Outcome::scriptError(
        "record int KEY N | record text KEY TEXT | record erase KEY | record refuse KEY");
}

// A second connection puts triggers on the store's table that abort every insert or update of
// the key, the way a write that cannot be committed answers; the other keys write as before.
Simulator::Outcome Simulator::refuseWrites(const std::string& key) {
    const std::string path =
        (std::filesystem::path(options_.dataDir) / "UserDefault.sqlite").string();
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error here, rather than a new empty database
    // that the game would not be using.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        // The game's own connection may hold a lock at this moment; SQLite then retries for up to
        // five seconds before it reports the database as busy.
        sqlite3_busy_timeout(db, 5000);
        // %w doubles the quotes in the trigger's name and %Q writes the key as a quoted, escaped
        // literal, so a key with quotes in it still gives valid SQL. The key is part of the name,
        // so several keys can be refused side by side, and IF NOT EXISTS lets a script refuse the
        // same key twice. The triggers are stored in the database file and outlast a relaunch.
        char* sql = sqlite3_mprintf(
            "CREATE TRIGGER IF NOT EXISTS \"refuse insert %w\" BEFORE INSERT ON records "
            "WHEN NEW.key = %Q BEGIN SELECT RAISE(ABORT, 'refused'); END;"
            "CREATE TRIGGER IF NOT EXISTS \"refuse update %w\" BEFORE UPDATE ON records "
            "WHEN NEW.key = %Q BEGIN SELECT RAISE(ABORT, 'refused'); END;",
            key.c_str(), key.c_str(), key.c_str(), key.c_str());
        rc = sql ? sqlite3_exec(db, sql, nullptr, nullptr, nullptr) : SQLITE_NOMEM;
        sqlite3_free(sql);
    }
    // Reached after a failed open as well, since SQLite usually hands back a handle even then.
    // Closing a null handle does nothing.
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        return {kCannotStart, "the store could not be set to refuse " + key};
    return Outcome::ok();
}

Simulator::Outcome Simulator::doUptime(const ScriptLine& line) {
    // Whole seconds that a 64-bit count holds; anything else is refused, never wrapped.
    const auto seconds = line.argumentCount() == 1 ? parseInteger(line.argument(0)) : std::nullopt;
    if (!seconds || *seconds < 0)
        return Outcome::scriptError("uptime needs whole seconds, 0 to 9223372036854775807");
    // The carried fraction is cleared so that counting starts exactly at the given second. The
    // responder's system clock is not changed here. Setting 0 also stops addUptime() from moving
    // either of them.
    uptime_ = *seconds;
    uptimeFraction_ = 0.0;
    shell_.setUptime(uptime_);
    return Outcome::ok();
}

Simulator::Outcome Simulator::doBoot(const ScriptLine& line) {
    if (line.argumentCount() > 1)
        return Outcome::scriptError("boot ID, or boot alone for a shell that tells none");
    // `boot` alone sets an empty id, and state() then shows `boot` as an empty string.
    shell_.setBootId(line.argumentCount() == 1 ? line.argument(0) : std::string());
    return Outcome::ok();
}

// Guards the addition in addUptime() against overflow, counting the fraction carried so far and
// keeping one second spare. With 10 seconds left the room is 9: a fraction of 0.25 plus 8.5 is
// 8.75 and passes, while 9 is refused. A NaN fails the first comparison and an infinity the
// second.
bool Simulator::uptimeHasRoom(double seconds) const {
    const double room = static_cast<double>(INT64_MAX - uptime_) - 1.0;
    return seconds >= 0 && uptimeFraction_ + seconds < room;
}

void Simulator::addUptime(double seconds) {
    // An uptime of 0 is a shell that cannot tell it; it stays so until the script sets one.
    if (uptime_ <= 0)
        return;
    // Uptime is a whole number, so the rest is carried to the next call; otherwise frames shorter
    // than a second would never add up. From 100 with a fraction of 0.75, adding 1.5 makes 2.25:
    // the uptime becomes 102 and 0.25 is kept. The system clock moves by the same whole seconds.
    // Callers that take a length from the script check uptimeHasRoom() first.
    const double total = uptimeFraction_ + seconds;
    const double whole = std::floor(total);
    uptime_ += static_cast<int64_t>(whole);
    uptimeFraction_ = total - whole;
    systemClock_ += static_cast<int64_t>(whole);
    shell_.setUptime(uptime_);
}

// Chooses who answers the game's time requests. The four scripted answers run on to the end, where
// the base URL is pointed at `server_` again; `responder` returns early so that its own URL stays
// in place.
Simulator::Outcome Simulator::doServer(const ScriptLine& line) {
    const std::string how = line.argumentCount() > 0 ? line.argument(0) : "";
    if (how == "body") {
        server_.answerBody(line.textAfter(2));
    } else if (how == "status" && line.argumentCount() == 2) {
        const auto status = parseInteger(line.argument(1));
        if (!status || *status < 100 || *status > 599)
            return Outcome::scriptError("server status needs an HTTP status, 100 to 599");
        server_.answerStatus(static_cast<int>(*status));
    } else if (how == "silent" && line.argumentCount() == 1) {
        server_.beSilent();
    } else if (how == "refuse" && line.argumentCount() == 1) {
        server_.refuse();
    } else if (how == "responder" && line.argumentCount() == 2) {
        const auto clock = parseInteger(line.argument(1));
        if (!clock || *clock < 0)
            return Outcome::scriptError("server responder needs the system clock, 0 or more");
        systemClock_ = *clock;
        // The responder is made once and then kept; a later `server responder N` only moves the
        // clock. Its callback reads `systemClock_` at the time it is called, so the seconds added
        // by `run` and `away` show in later answers.
        if (!responder_) {
            TimestampServer::Limits limits;
            limits.workers = 2;
            responder_ =
                std::make_unique<TimestampServer>([this] { return systemClock_.load(); }, limits);
            if (!responder_->start()) {
                // The message is copied first because reset() destroys the object it comes from.
                const std::string why = responder_->lastError();
                responder_.reset();
                return {kCannotStart, "the responder could not start: " + why};
            }
        }
        TimeServerSetting::setBaseUrl(responder_->baseUrl());
        return Outcome::ok();
    } else {
        return Outcome::scriptError(
            "server body TEXT | server status N | server silent | "
            "server refuse | server responder CLOCK");
    }
    // Needed after a spell with the responder, or the game would go on asking that one.
    TimeServerSetting::setBaseUrl(server_.baseUrl());
    return Outcome::ok();
}

Simulator::Outcome Simulator::doRandom(const ScriptLine& line) {
    if (line.argumentCount() == 0)
        return Outcome::scriptError("random needs one or more values");
    // Values are collected first and queued together, so one bad value, such as -1 or 4294967296,
    // means that none of the line is queued.
    std::vector<uint32_t> values;
    for (size_t i = 0; i < line.argumentCount(); ++i) {
        const auto value = parseInteger(line.argument(i));
        if (!value || *value < 0 || *value > UINT32_MAX)
            return Outcome::scriptError("random values are unsigned 32-bit integers");
        values.push_back(static_cast<uint32_t>(*value));
    }
    RandomSource::shared().queue(values);
    return Outcome::ok();
}

// --- the game's life ---

Simulator::Outcome Simulator::doLaunch(const ScriptLine& line) {
    // A wrong number of arguments and an unreadable number both end as an empty optional, so the
    // single test below covers them together with the range. The range is tested before the cast
    // to int.
    const auto width = line.argumentCount() == 2 ? parseInteger(line.argument(0)) : std::nullopt;
    const auto height = line.argumentCount() == 2 ? parseInteger(line.argument(1)) : std::nullopt;
    if (!width || !height || *width <= 0 || *height <= 0 || *width > 16384 || *height > 16384)
        return Outcome::scriptError("launch needs a frame size W H");
    // A second launch is the process starting again: the store is kept, everything else goes.
    shutDownGame();
    // Taken after shutDownGame() has given up the previous game's lock and before the new game
    // starts. It is what makes `import` refuse while a game runs.
    storeLock_ =
        engine::StoreLock::tryAcquire(engine::UserDefault::getInstance()->filePath(), nullptr);
    native::nativeInit(static_cast<int>(*width), static_cast<int>(*height));
    launched_ = true;
    return Outcome::ok();
}

// Does nothing without a running game, so the destructor and doLaunch() can call it
// unconditionally. The Director is reset before the core and timer are released, and the lock goes
// last, so the store stays claimed during the teardown. Uptime, boot id, servers and the open
// store are left alone and carry over to the next launch.
void Simulator::shutDownGame() {
    if (!launched_)
        return;
    Director::getInstance().reset();
    native::nativeShutdown();
    FarmCore::purgeFarmCore();
    Timer::releaseTimer();
    storeLock_.reset();
    launched_ = false;
}

// Lets real network threads catch up with scripted time, so that results do not depend on how fast
// the machine is. Requests held back by a silent server are subtracted: with three transfers
// running and two held it waits, and with two running and two held it goes on at once instead of
// using up the limit.
void Simulator::waitForAnswers() {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
    // Every transfer still running is one the server holds back, or it is waited for.
    while (client->transfersRunning() > static_cast<size_t>(server_.heldRequests()) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Answers are waited for before the frame and the uptime moves before mainLoop(), so the frame
// already sees the new time. The step is always kFrame, however long the frame really takes.
void Simulator::stepFrame() {
    waitForAnswers();
    addUptime(kFrame);
    Director::getInstance().mainLoop(kFrame);
}

Simulator::Outcome Simulator::doRun(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    const auto seconds = line.argumentCount() == 1 ? parseReal(line.argument(0)) : std::nullopt;
    if (!seconds || *seconds < 0 || *seconds > 86400 * 366)
        return Outcome::scriptError("run needs seconds, 0 or more");
    // The whole length is checked before the first frame, so a refused `run` leaves the game where
    // it was.
    if (!uptimeHasRoom(*seconds))
        return Outcome::scriptError("run would take the uptime past 9223372036854775807");
    // Rounds to the nearest frame, because the division can land just below a whole number and
    // cutting it off would lose a frame. Less than half a frame runs none.
    const long long frames = std::llround(*seconds / kFrame);
    for (long long i = 0; i < frames; ++i)
        stepFrame();
    return Outcome::ok();
}

// Time jumps in one step and no frame runs, unlike `run`. No game is needed, so time can also pass
// between a `quit` and the next `launch`.
Simulator::Outcome Simulator::doAway(const ScriptLine& line) {
    const auto seconds = line.argumentCount() == 1 ? parseReal(line.argument(0)) : std::nullopt;
    if (!seconds || *seconds < 0)
        return Outcome::scriptError("away needs seconds, 0 or more");
    if (!uptimeHasRoom(*seconds))
        return Outcome::scriptError("away would take the uptime past 9223372036854775807");
    addUptime(*seconds);
    return Outcome::ok();
}

// Only tells the game that it was paused. Nothing here remembers it, so `run` still steps frames
// afterwards, and pairing this with `foreground` is up to the script.
Simulator::Outcome Simulator::doBackground(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    if (line.argumentCount() != 0)
        return Outcome::scriptError("background takes no arguments");
    native::nativeOnPause();
    return Outcome::ok();
}

Simulator::Outcome Simulator::doForeground(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    if (line.argumentCount() != 0)
        return Outcome::scriptError("foreground takes no arguments");
    native::nativeOnResume();
    return Outcome::ok();
}

// --- input ---

Simulator::Outcome Simulator::doTouch(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    // Coordinates are passed on unchanged, in the same design coordinates that `where` prints. The
    // order of began, moved and ended is not checked, so the script has to keep it.
    const auto x = line.argumentCount() == 3 ? parseReal(line.argument(1)) : std::nullopt;
    const auto y = line.argumentCount() == 3 ? parseReal(line.argument(2)) : std::nullopt;
    if (!x || !y)
        return Outcome::scriptError("touch began|moved|ended X Y");
    const engine::Vec2 at(static_cast<float>(*x), static_cast<float>(*y));
    Director& director = Director::getInstance();
    const std::string& phase = line.argument(0);
    if (phase == "began") {
        director.handleTouchBegan(kTouchId, at);
    } else if (phase == "moved") {
        director.handleTouchMoved(kTouchId, at);
    } else if (phase == "ended") {
        director.handleTouchEnded(kTouchId, at);
    } else {
        return Outcome::scriptError("touch began|moved|ended X Y");
    }
    return Outcome::ok();
}

Simulator::Outcome Simulator::doSwipe(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    std::vector<double> n;
    // Unreadable numbers are left out, so the list comes out shorter than four and the test below
    // catches bad and missing values alike.
    for (size_t i = 0; i < line.argumentCount() && i < 4; ++i) {
        if (auto v = parseReal(line.argument(i)))
            n.push_back(*v);
    }
    const auto steps = line.argumentCount() == 5 ? parseInteger(line.argument(4)) : std::nullopt;
    if (n.size() != 4 || !steps || *steps < 1 || *steps > 10000)
        return Outcome::scriptError("swipe X1 Y1 X2 Y2 STEPS");
    Director& director = Director::getInstance();
    const engine::Vec2 from(static_cast<float>(n[0]), static_cast<float>(n[1]));
    const engine::Vec2 to(static_cast<float>(n[2]), static_cast<float>(n[3]));
    director.handleTouchBegan(kTouchId, from);
    // Starts at 1 because the began event already covers the start point. From x 0 to x 100 in 4
    // steps the moves go to 25, 50, 75 and 100, and the touch then ends at `to` itself. No frame
    // runs in between, so the game gets the whole swipe at one moment of its time.
    for (long long i = 1; i <= *steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(*steps);
        director.handleTouchMoved(kTouchId, from + (to - from) * t);
    }
    director.handleTouchEnded(kTouchId, to);
    return Outcome::ok();
}

// Shared by `tap` and `where`, so both accept the same names and give the same errors, worded with
// the verb used. `*at` is written only on success.
Simulator::Outcome Simulator::locate(const ScriptLine& line, engine::Vec2* at) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    const std::string verb = line.command();
    if (line.argumentCount() == 0)
        return Outcome::scriptError(verb + " needs a button name");
    const auto found = tapTargets().find(line.argument(0));
    if (found == tapTargets().end())
        return Outcome::scriptError("unknown button \"" + line.argument(0) + "\"");
    const TapTarget& target = found->second;
    long long number = 0;
    if (target.numbered) {
        const auto n = line.argumentCount() == 2 ? parseInteger(line.argument(1)) : std::nullopt;
        if (!n)
            return Outcome::scriptError(verb + " " + line.argument(0) + " needs a number");
        number = *n;
    } else if (line.argumentCount() != 1) {
        return Outcome::scriptError(verb + " " + line.argument(0) + " takes no number");
    }
    FarmScene* scene = farmScene();
    if (!scene)
        return Outcome::scriptError("no farm scene is running");
    // A control that is not on the screen is a script error, so a tap cannot silently miss. It is
    // looked up afresh on each call, which lets it follow controls that move.
    const std::optional<engine::Vec2> centre = target.locate(*scene, number);
    if (!centre)
        return Outcome::scriptError("\"" + line.argument(0) + "\" is not on the screen");
    *at = *centre;
    return Outcome::ok();
}

// Press and release come at the same point with no frame between them. A script that needs a
// longer press uses `touch` with a `run` in the middle.
Simulator::Outcome Simulator::doTap(const ScriptLine& line) {
    engine::Vec2 at;
    if (Outcome o = locate(line, &at); o.status != kPassed)
        return o;
    Director& director = Director::getInstance();
    director.handleTouchBegan(kTouchId, at);
    director.handleTouchEnded(kTouchId, at);
    return Outcome::ok();
}

// Where a window test must click to press the control (design coordinates, y upwards).
Simulator::Outcome Simulator::doWhere(const ScriptLine& line, std::ostream& out) {
    engine::Vec2 at;
    if (Outcome o = locate(line, &at); o.status != kPassed)
        return o;
    // Echoes the name together with its number, as in "travel-go 2", so that answers can be
    // matched to questions.
    out << oneLine(json{{"where", line.textAfter(1)}, {"x", at.x}, {"y", at.y}}) << std::endl;
    return Outcome::ok();
}

Simulator::Outcome Simulator::doBack(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    if (line.argumentCount() != 0)
        return Outcome::scriptError("back takes no arguments");
    Director::getInstance().handleBackKey();
    return Outcome::ok();
}

Simulator::Outcome Simulator::doType(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    engine::EditBox* box = engine::EditBox::focused();
    if (!box)
        return Outcome::scriptError("no edit box has the focus");
    // The rest of the line goes in as one insertion, so typed text may contain spaces.
    box->insertText(line.textAfter(1));
    return Outcome::ok();
}

// The keys of a keyboard beside typed text: delete one character, return, put it away.
Simulator::Outcome Simulator::doEdit(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    engine::EditBox* box = engine::EditBox::focused();
    if (!box)
        return Outcome::scriptError("no edit box has the focus");
    // A wrong number of arguments leaves the key empty, which matches no branch and ends in the
    // usage message.
    const std::string key = line.argumentCount() == 1 ? line.argument(0) : "";
    if (key == "delete") {
        box->deleteBackward();
    } else if (key == "return") {
        box->returnPressed();
    } else if (key == "close") {
        box->closeKeyboard();
    } else {
        return Outcome::scriptError("edit delete|return|close");
    }
    return Outcome::ok();
}

// Plays the platform's part in calling the game. The `shell` list in the state is the opposite
// direction: the calls the game made to the platform.
Simulator::Outcome Simulator::doShell(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    const std::string name = line.argumentCount() == 1 ? line.argument(0) : "";
    if (name == "posted-tweet") {
        native::nativePostedTweet();
    } else if (name == "cancel-tweet") {
        native::nativeCancelPostedTweet();
    } else if (name == "review-yes") {
        native::nativeReviewYes();
    } else if (name == "bead-exit") {
        native::nativeBeadExitBackup();
    } else {
        return Outcome::scriptError("shell posted-tweet|cancel-tweet|review-yes|bead-exit");
    }
    return Outcome::ok();
}

Simulator::Outcome Simulator::doScreenshot(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    if (line.argumentCount() != 1)
        return Outcome::scriptError("screenshot FILE");
    Director& director = Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    // Draws the Director's current draw list at the frame size given to `launch`, without stepping
    // a frame, so changes that need a frame to show call for a `run` first. The file name is used
    // as written, not placed in the data directory as export and import do.
    engine::SurfaceRenderer renderer(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!renderer.isValid())
        return Outcome::scriptError("cannot make an offscreen picture");
    renderer.render(director.getDrawList(), director.getViewport());
    if (!renderer.savePNG(line.argument(0)))
        return Outcome::scriptError("cannot write " + line.argument(0));
    return Outcome::ok();
}

// --- saves carried to and from files ---

std::string Simulator::transferPath(const std::string& file) const {
    // Relative names land in the data directory, so a script with a temporary directory leaves no
    // save files behind: "a.sav" with the directory `/tmp/x` becomes `/tmp/x/a.sav`.
    const std::filesystem::path path(file);
    return path.is_absolute() ? file : (std::filesystem::path(options_.dataDir) / path).string();
}

// Ends the game but keeps the store open, which is the state in which `import` can replace it.
// `launch` starts the next game from there.
Simulator::Outcome Simulator::doQuit(const ScriptLine& line) {
    if (Outcome o = needsGame(); o.status != kPassed)
        return o;
    if (line.argumentCount() != 0)
        return Outcome::scriptError("quit takes no arguments");
    shutDownGame();
    return Outcome::ok();
}

Simulator::Outcome Simulator::doExport(const ScriptLine& line) {
    if (line.argumentCount() != 1)
        return Outcome::scriptError("export FILE");
    const SaveTransfer::Result result = SaveTransfer::exportSave(
        engine::UserDefault::getInstance()->filePath(), transferPath(line.argument(0)));
    // A refused transfer still passes as a command. The result is kept for the state, so a script
    // can test a refusal with `expect /transfer/ok false`.
    transfer_ = {{"command", "export"}, {"ok", result.ok}, {"reason", result.reason}};
    return Outcome::ok();
}

Simulator::Outcome Simulator::doImport(const ScriptLine& line) {
    if (line.argumentCount() != 1)
        return Outcome::scriptError("import FILE");
    // The path is copied out because the instance it comes from is destroyed further down, while
    // the path is still needed to open the store again.
    const std::string store = engine::UserDefault::getInstance()->filePath();
    SaveTransfer::Result result;
    if (launched_) {
        // The running game keeps its store open; its lock refuses the import.
        result = SaveTransfer::importSave(store, transferPath(line.argument(0)));
    } else {
        // Between launches no game runs: the store is closed for the import and opened again,
        // as the next process would open it.
        engine::UserDefault::destroyInstance();
        result = SaveTransfer::importSave(store, transferPath(line.argument(0)));
        // Opened again whether or not the import worked, since later commands and state() use the
        // store without checking for it.
        engine::UserDefault::openAt(store);
    }
    transfer_ = {{"command", "import"}, {"ok", result.ok}, {"reason", result.reason}};
    return Outcome::ok();
}

// --- expectations ---

Simulator::Outcome Simulator::doExpect(const ScriptLine& line) {
    if (line.argumentCount() < 2)
        return Outcome::scriptError("expect PATH VALUE");
    json::json_pointer path;
    json expected;
    // Both the pointer and the value throw on bad syntax, and this turns that into a script error.
    // VALUE is JSON, so text needs its quotes: `expect /boot "abc"` is right, while a bare abc
    // does not parse.
    try {
        path = json::json_pointer(line.argument(0));
        expected = json::parse(line.textAfter(2));
    } catch (const json::exception& e) {
        return Outcome::scriptError(std::string("expect PATH VALUE: ") + e.what());
    }
    // Passing false leaves the gathered calls and sounds in place, so several expectations in a
    // row see the same ones.
    const json now = state(false);
    // What the state does not hold reads as null, so `expect PATH null` tests for absence.
    const json found = now.contains(path) ? now.at(path) : json(nullptr);
    // Numbers compare by value, so 3 equals 3.0, but there is no tolerance for fractions.
    if (found != expected) {
        return Outcome::failed(line.argument(0) + " is " + oneLine(found) + ", expected " +
                               oneLine(expected));
    }
    return Outcome::ok();
}

Simulator::Outcome Simulator::doExpectSize(const ScriptLine& line) {
    const auto size = line.argumentCount() == 2 ? parseInteger(line.argument(1)) : std::nullopt;
    if (!size)
        return Outcome::scriptError("expect-size PATH N");
    json::json_pointer path;
    try {
        path = json::json_pointer(line.argument(0));
    } catch (const json::exception& e) {
        return Outcome::scriptError(std::string("expect-size PATH N: ") + e.what());
    }
    // Unlike `expect`, a path that is missing here is a failure and does not count as empty.
    const json now = state(false);
    if (!now.contains(path))
        return Outcome::failed(line.argument(0) + " is not in the state");
    const json& found = now.at(path);
    // Counts the elements of an array or the keys of an object. For other values the JSON library
    // gives 0 for null and 1 for a single text, number or boolean, so a text's length cannot be
    // tested this way.
    if (static_cast<long long>(found.size()) != *size) {
        return Outcome::failed(line.argument(0) + " has " + std::to_string(found.size()) +
                               " entries, expected " + std::to_string(*size));
    }
    return Outcome::ok();
}

Simulator::Outcome Simulator::doExpectCalls(const ScriptLine& line) {
    const auto count = line.argumentCount() == 2 ? parseInteger(line.argument(1)) : std::nullopt;
    if (!count)
        return Outcome::scriptError("expect-calls NAME N");
    const json now = state(false);
    // Counts by name alone and ignores the arguments. A count of 0 tests that a call was not made.
    long long seen = 0;
    for (const json& call : now["shell"])
        seen += call["name"] == line.argument(0) ? 1 : 0;
    if (seen != *count) {
        return Outcome::failed(line.argument(0) + " was called " + std::to_string(seen) +
                               " times since the last state, expected " + std::to_string(*count));
    }
    return Outcome::ok();
}

// --- the state ---

json Simulator::state(bool consume) {
    // Taking the calls empties the shell's own list, so they are moved into a member that lasts
    // until a consuming `state`. Without it, the first expectation would use up what the next one
    // needs. Sounds work the same way.
    for (RecordingShell::Call& call : shell_.takeCalls())
        callsSinceState_.push_back(std::move(call));
    for (std::string& sound : audio_->takePlayedEffects())
        soundsSinceState_.push_back(std::move(sound));

    json j;
    // The core may be missing, before a launch or after a quit; time is then 0, farm is null and
    // the connection is standby.
    FarmCore* core = launched_ ? FarmCore::existingFarmCore() : nullptr;
    j["time"] = core ? core->getNowTimeStamp() : 0;
    j["uptime"] = shell_.uptime();
    j["boot"] = shell_.bootId();
    j["farm"] = core ? json(static_cast<int>(core->whichFarm())) : json(nullptr);
    j["connection"] = core ? connectionName(core) : "standby";
    if (FarmScene* scene = farmScene()) {
        // update() copies the scene's keys into the top level, which is why scripts write `/score`
        // without a prefix. Without a farm scene only `scene` is set, to null, and the other scene
        // paths are absent, which `expect` reads as null.
        j.update(sceneJson(scene->describe()));
        j["requests"] = scene->requestsSent();
    } else {
        j["scene"] = nullptr;
    }
    json records = json::object();
    // Read from the store on each call, so a record written by the game or by `record` shows up in
    // the next expectation. Integers stay numbers and anything else is read as text, so a record
    // holding the text 5 equals "5" and not 5.
    for (const auto& [key, value] : engine::UserDefault::getInstance()->allRecords()) {
        if (const auto* number = std::get_if<int64_t>(&value)) {
            records[key] = *number;
        } else {
            records[key] = std::get<std::string>(value);
        }
    }
    j["records"] = records;
    json calls = json::array();
    for (const RecordingShell::Call& call : callsSinceState_)
        calls.push_back({{"name", call.name}, {"args", call.arguments}});
    j["shell"] = calls;
    j["sounds"] = soundsSinceState_;
    // Holds the latest export or import and is not cleared by a consuming `state`, unlike calls
    // and sounds.
    j["transfer"] = transfer_;
    // Cleared only after both lists have been copied into the result, so the `state` that consumes
    // them still shows them.
    if (consume) {
        callsSinceState_.clear();
        soundsSinceState_.clear();
    }
    return j;
}
