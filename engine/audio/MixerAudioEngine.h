#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;

namespace engine {

// Effects through SDL_mixer (Ogg Vorbis and WAV), each decoded once and kept until unloaded.
// When the audio device cannot be opened (no sound card, no driver) the engine logs it once and
// plays nothing.
class MixerAudioEngine : public AudioEngine {
public:
    MixerAudioEngine();
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;

    bool isSilent() const { return !deviceOpen_; }
    bool isLoaded(const std::string& path) const { return chunks_.count(path) != 0; }

private:
    // The decoded effect, or null (logged the first time) when it is missing or unreadable.
    Mix_Chunk* chunkFor(const std::string& path);

    bool deviceOpen_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> unplayable_;
    unsigned nextId_ = 1;
};

}  // namespace engine
