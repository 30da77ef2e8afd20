#pragma once

#include <memory>
#include <string>

namespace engine {

// Sound effects: short sounds played once, never looped (the game has no music). Paths are
// content names ("sounds/coin06.ogg") found through FileUtils. A backend that cannot make a sound
// says so in the log and stays silent; the game never has to check.
class AudioEngine {
public:
    virtual ~AudioEngine();

    // The shared engine: a recording silent one until a host installs its own.
    static AudioEngine* getInstance();
    static void setShared(std::unique_ptr<AudioEngine> engine);
    // Drops the shared engine (closing its device); the next getInstance() starts a silent one.
    static void destroyInstance();

    // Loads a sound effect ahead of its first play.
    virtual void preloadEffect(const std::string& path) = 0;
    // Starts one playing of the effect; an id for it, or 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& path) = 0;
};

}  // namespace engine
