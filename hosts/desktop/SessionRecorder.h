#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/store/UserDefault.h"

struct FarmSceneState;

// `plumvale --record FILE`: the session written as a script for plumvale-sim, which plays it
// to the same state. The script starts with the records the game started from and the frame
// size; then, in order, every touch, back key, typed text, lifecycle change and answer of the
// shell, the time server's answers at the frame they arrived, the uptime wherever the
// simulator's own would differ, every random value drawn, and the frames between them. It ends
// with the state the window game reached, as `expect` lines, and a `state` line.
//
// Where the hosts differ the script says what the simulator assumes: every frame advances the
// game by 1/60 s (the recording window steps it so, whatever the wall clock did), touches are in
// design coordinates (the window's size and its changes do not matter), and the prompts the
// desktop showed are gone, only their answers to the game kept.
class SessionRecorder {
public:
    // The frame step of a recorded session: the simulator's.
    static constexpr float kFrame = 1.0f / 60;

    // Nothing, with the reason, when the file cannot be written.
    static std::unique_ptr<SessionRecorder> open(const std::string& file, std::string* why);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Listens to the game's inputs that a replay needs: the uptime and random values through
    // HostInputs, the time server's answers from the HTTP client, the shell's answers at the
    // native entry points. The recorder stops listening when it goes.
    void listen();

    // Before the launch: the records the session starts from. After it: the launch itself, with
    // the boot the game saw (the clock trusts uptimes only within one boot).
    void startsFrom(const std::map<std::string, engine::UserDefault::Value>& records);
    void launched(int width, int height, const std::string& bootId = {});

    // The inputs of the session that pass through the host's one place (HostInputs) and the
    // engine's HTTP client.
    void uptimeRead(int64_t seconds);
    void randomDrawn(uint32_t value);
    void timeAnswer(bool succeeded, long status, const std::vector<char>& body);
    // The shell's answer now reaching the game; written by stepDone once it has run.
    void shellAnswer(const char* name);

    // Steps of the host, told once they have run (so what they drew is written before them).
    void touch(const char* phase, engine::Vec2 at);
    void step(const std::string& line);
    void stepDone();
    void frameBegins();
    void frameEnds();
    void frameResized(int width, int height);

    // The end of the session: the state the window game reached, as the simulator must find it.
    void finish(const FarmSceneState* scene,
                const std::map<std::string, engine::UserDefault::Value>& records);

    // `\n`, `\r`, `\t` and `\\` as the script's TEXT writes them.
    static std::string escapeText(const std::string& text);

private:
    explicit SessionRecorder(std::ofstream out) : out_(std::move(out)) {}
    void line(const std::string& text);
    void writeFrames();
    void writePending();

    std::ofstream out_;
    long long framesUnwritten_ = 0;
    std::vector<std::string> pending_;  // before the next step or frame
    std::vector<uint32_t> randoms_;
    bool inFrame_ = false;
    bool silenceAfterFrame_ = false;
    double simulatorUptime_ = 1000;  // the simulator's uptime before the next frame moves it
    std::string shellAnswer_;
    bool finished_ = false;
    bool listening_ = false;
};
