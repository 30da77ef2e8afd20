#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScriptLine.h"
#include "ScriptedTimeServer.h"
#include "engine/base/Geometry.h"
#include "game/bridge/RecordingShell.h"
#include "server/TimestampServer.h"

namespace engine {
class RecordingAudioEngine;
class StoreLock;
}  // namespace engine
class FarmScene;

// The headless host behind plumvale-sim: a recording shell with a scripted uptime, a real
// loopback timestamp responder, the scripted random source, and the director stepped in frames
// of 1/60 s. It runs a script one line at a time and prints one JSON object per `state`.
class Simulator {
public:
    static constexpr float kFrame = 1.0f / 60;
    // Exit statuses: the script ran and every expectation held; an expectation failed; the
    // script itself is wrong (unknown or malformed command); the host could not start or its
    // store refused a write.
    static constexpr int kPassed = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kScriptError = 2;
    static constexpr int kCannotStart = 70;

    struct Options {
        std::string contentDir;
        std::string dataDir;  // empty: a fresh temporary directory, removed at the end
    };

    explicit Simulator(Options options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    bool start(std::string* why);
    // Runs the script to its end or its first error; the exit status.
    int run(std::istream& script, std::ostream& out);

    // The state as `state` prints it; `consume` empties the shell calls and sounds since the
    // last state (only `state` does; expectations look without taking).
    nlohmann::json state(bool consume);

    // A button the script can tap by name. With `numbered`, the name takes one number
    // ("buy 3"); the locator answers the design point to press, or nothing when there is none.
    struct TapTarget {
        bool numbered = false;
        std::function<std::optional<engine::Vec2>(FarmScene&, long long)> locate;
    };
    static const std::map<std::string, TapTarget>& tapTargets();

private:
    struct Outcome {
        int status = kPassed;
        std::string message;
        static Outcome ok() { return {}; }
        static Outcome scriptError(std::string m) { return {kScriptError, std::move(m)}; }
        static Outcome failed(std::string m) { return {kExpectationFailed, std::move(m)}; }
    };
    using Handler = Outcome (Simulator::*)(const ScriptLine&);
    static const std::map<std::string, Handler>& commands();

    Outcome execute(const ScriptLine& line, std::ostream& out);

    static Outcome written(bool committed);
    Outcome doRecord(const ScriptLine& line);
    Outcome refuseWrites(const std::string& key);
    Outcome doUptime(const ScriptLine& line);
    Outcome doServer(const ScriptLine& line);
    Outcome doRandom(const ScriptLine& line);
    Outcome doLaunch(const ScriptLine& line);
    Outcome doRun(const ScriptLine& line);
    Outcome doAway(const ScriptLine& line);
    Outcome doBackground(const ScriptLine& line);
    Outcome doForeground(const ScriptLine& line);
    Outcome doTouch(const ScriptLine& line);
    Outcome doSwipe(const ScriptLine& line);
    Outcome doTap(const ScriptLine& line);
    Outcome doWhere(const ScriptLine& line, std::ostream& out);
    // The design point of a named control, as `tap` presses it.
    Outcome locate(const ScriptLine& line, engine::Vec2* at);
    Outcome doBack(const ScriptLine& line);
    Outcome doType(const ScriptLine& line);
    Outcome doEdit(const ScriptLine& line);
    Outcome doShell(const ScriptLine& line);
    Outcome doScreenshot(const ScriptLine& line);
    Outcome doExpect(const ScriptLine& line);
    Outcome doExpectCalls(const ScriptLine& line);
    Outcome doExpectSize(const ScriptLine& line);
    Outcome doExport(const ScriptLine& line);
    Outcome doImport(const ScriptLine& line);
    Outcome doQuit(const ScriptLine& line);
    // A FILE without a folder is kept in the data directory, so scripts need no paths.
    std::string transferPath(const std::string& file) const;

    // One frame: the answers the server has given are waited for, the uptime moves on.
    void stepFrame();
    void waitForAnswers();
    // Whether the uptime can move on by this much and still be a 64-bit count of seconds.
    bool uptimeHasRoom(double seconds) const;
    void addUptime(double seconds);
    Outcome doBoot(const ScriptLine& line);
    // Ends the running game as if the process had exited (a second `launch` restarts it).
    void shutDownGame();
    Outcome needsGame() const;
    FarmScene* farmScene() const;

    Options options_;
    bool ownsDataDir_ = false;
    RecordingShell shell_;
    engine::RecordingAudioEngine* audio_ = nullptr;  // owned by the engine's audio slot
    ScriptedTimeServer server_;
    bool launched_ = false;
    int64_t uptime_ = 1000;        // whole seconds, what the shell reports
    double uptimeFraction_ = 0.0;  // the part of a second the frames have run beyond it
    // The desktop's own responder, answering a system clock the script sets and the uptime
    // moves on (`server responder N`); made on first use.
    std::atomic<int64_t> systemClock_{0};
    std::unique_ptr<TimestampServer> responder_;
    std::vector<RecordingShell::Call> callsSinceState_;
    std::vector<std::string> soundsSinceState_;
    // Held from `launch` until the game ends, as the desktop game holds it: an `import` meanwhile
    // is refused the way a separate `plumvale --import` would be.
    std::unique_ptr<engine::StoreLock> storeLock_;
    // The last `export` or `import`: the state's `transfer`.
    nlohmann::json transfer_;
};
