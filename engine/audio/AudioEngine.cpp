/*
 * Holds the one shared audio engine in a function-local static and creates a recording one when an
 * engine is asked for and none is installed.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioEngine.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& shared() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

}  // namespace

AudioEngine::~AudioEngine() = default;

AudioEngine* AudioEngine::getInstance() {
    if (!shared())
        shared() = std::make_unique<RecordingAudioEngine>();
    return shared().get();
}

void AudioEngine::setShared(std::unique_ptr<AudioEngine> engine) {
    shared().reset();  // the old device closes before the new one opens
    shared() = std::move(engine);
}

// Pointers taken earlier from getInstance dangle after this call.
void AudioEngine::destroyInstance() {
    shared().reset();
}

}  // namespace engine
