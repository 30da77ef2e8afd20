#pragma once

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

namespace engine {
class RecordingAudioEngine;
}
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
    Outcome refuseWrites(const std::string& key, bool refuse);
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
    Outcome doBack(const ScriptLine& line);
    Outcome doType(const ScriptLine& line);
    Outcome doShell(const ScriptLine& line);
    Outcome doScreenshot(const ScriptLine& line);
    Outcome doExpect(const ScriptLine& line);
    Outcome doExpectCalls(const ScriptLine& line);
    Outcome doExpectSize(const ScriptLine& line);

    // One frame: the answers the server has given are waited for, the uptime moves on.
    void stepFrame();
    void waitForAnswers();
    void addUptime(double seconds);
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
    double uptime_ = 1000;  // seconds; the shell reports the whole part
    std::vector<RecordingShell::Call> callsSinceState_;
    std::vector<std::string> soundsSinceState_;
};
