#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// The headless backend: makes no sound and records every call, so the simulator can print the
// effects played since its last state and tests can check what the game asked for.
class RecordingAudioEngine : public AudioEngine {
public:
    struct Call {
        std::string operation;  // "preload", "play", "pause", "resume", "stop", "unload"
        std::string path;       // empty for the calls that take none
        bool operator==(const Call&) const = default;
    };

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;

    // Every call made so far, in order.
    const std::vector<Call>& calls() const { return calls_; }
    // The effects played since the last take, oldest first.
    std::vector<std::string> takePlayedEffects();
    bool isPaused() const { return paused_; }

private:
    std::vector<Call> calls_;
    std::vector<std::string> played_;
    unsigned nextId_ = 1;
    bool paused_ = false;
};

}  // namespace engine
