/*
 * Logs each call in order without making a sound; plays also go to a separate list that
 * takePlayedEffects empties, while the call log keeps growing.
 */
#include "engine/audio/RecordingAudioEngine.h"

namespace engine {

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    calls_.push_back({"preload", path});
}

unsigned RecordingAudioEngine::playEffect(const std::string& path) {
    calls_.push_back({"play", path});
    played_.push_back(path);
    unsigned id = nextId_++;
    // Keeps 0 free after a wrap, as it stands for no playing.
    if (nextId_ == 0)
        nextId_ = 1;
    return id;
}

void RecordingAudioEngine::pauseAllEffects() {
    calls_.push_back({"pause", ""});
    paused_ = true;
}

void RecordingAudioEngine::resumeAllEffects() {
    calls_.push_back({"resume", ""});
    paused_ = false;
}

void RecordingAudioEngine::stopAllEffects() {
    calls_.push_back({"stop", ""});
}

void RecordingAudioEngine::unloadEffect(const std::string& path) {
    calls_.push_back({"unload", path});
}

std::vector<std::string> RecordingAudioEngine::takePlayedEffects() {
    std::vector<std::string> out;
    // The swap leaves played_ empty for the next take.
    out.swap(played_);
    return out;
}

}  // namespace engine
