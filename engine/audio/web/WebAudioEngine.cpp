/*
 * Passes sound effects to the browser through the C functions declared below. The first preload or
 * play of a path makes load read the file and hand its bytes over; from then on the path alone
 * names the sound. loaded_ and unplayable_ remember the outcome until the path is unloaded. When
 * the browser audio did not open, no later call reaches it.
 */
#include "engine/audio/web/WebAudioEngine.h"

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

// engine/audio/web/webaudio.js
extern "C" {
int plumvale_audio_open();
void plumvale_audio_close();
void plumvale_audio_load(const char* path, const uint8_t* data, size_t size);
unsigned plumvale_audio_play(const char* path);
void plumvale_audio_pause(int paused);
void plumvale_audio_stop_all();
void plumvale_audio_unload(const char* path);
}

namespace engine {

namespace {

constexpr const char* kTag = "AudioEngine";

}  // namespace

WebAudioEngine::WebAudioEngine() {
    available_ = plumvale_audio_open() != 0;
    if (!available_)
        ENGINE_LOGE(kTag, "the browser has no Web Audio; effects stay silent");
}

WebAudioEngine::~WebAudioEngine() {
    if (available_)
        plumvale_audio_close();
}

bool WebAudioEngine::load(const std::string& path) {
    if (loaded_.count(path))
        return true;
    if (unplayable_.count(path))
        return false;
    auto data = FileUtils::getInstance().getFileData(path);
    if (!data) {
        // Remembering the missing file keeps later plays from reading and logging again.
        unplayable_.insert(path);
        ENGINE_LOGW(kTag, "effect %s is missing; it stays silent", path.c_str());
        return false;
    }
    // The browser copies the bytes and decodes them in the background.
    plumvale_audio_load(path.c_str(), data->data(), data->size());
    // Marks the bytes as handed over, not as decoded; a decoding failure is not seen here.
    loaded_.insert(path);
    return true;
}

void WebAudioEngine::preloadEffect(const std::string& path) {
    if (available_)
        load(path);
}

unsigned WebAudioEngine::playEffect(const std::string& path) {
    if (!available_ || !load(path))
        return 0;
    return plumvale_audio_play(path.c_str());
}

void WebAudioEngine::pauseAllEffects() {
    if (available_)
        plumvale_audio_pause(1);
}

void WebAudioEngine::resumeAllEffects() {
    if (available_)
        plumvale_audio_pause(0);
}

void WebAudioEngine::stopAllEffects() {
    if (available_)
        plumvale_audio_stop_all();
}

void WebAudioEngine::unloadEffect(const std::string& path) {
    // erase returns 1 only for a path in loaded_, so the browser is asked to drop only sounds it
    // was given.
    if (available_ && loaded_.erase(path))
        plumvale_audio_unload(path.c_str());
    unplayable_.erase(path);
}

}  // namespace engine
