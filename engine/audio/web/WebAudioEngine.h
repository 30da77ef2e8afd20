#pragma once

#include <string>
#include <unordered_set>

#include "engine/audio/AudioEngine.h"

namespace engine {

// Effects through the browser's Web Audio (webaudio.js): each file read from the content once and
// decoded by the browser (decodeAudioData: Ogg Vorbis and WAV in the browsers that matter), kept
// until unloaded. At most 16 sound at once, as natively. A browser without Web Audio, a missing
// file or one the browser cannot decode is logged once and stays silent. The page resumes the
// audio on the player's first touch, as browsers allow sound only after one.
class WebAudioEngine : public AudioEngine {
public:
    WebAudioEngine();
    ~WebAudioEngine() override;
    WebAudioEngine(const WebAudioEngine&) = delete;
    WebAudioEngine& operator=(const WebAudioEngine&) = delete;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;

    bool isSilent() const { return !available_; }

private:
    // Hands the file's bytes to the browser once; false when there are none to hand.
    bool load(const std::string& path);

    bool available_ = false;
    std::unordered_set<std::string> loaded_;
    std::unordered_set<std::string> unplayable_;
};

}  // namespace engine
