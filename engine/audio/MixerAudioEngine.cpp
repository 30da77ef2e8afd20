/*
 * Plays sound effects on SDL_mixer channels. The constructor opens the device and sets deviceOpen_
 * only when that worked; without it the playback calls return at once. Playing and preloading both
 * go through chunkFor, which loads a path on first use and remembers the chunk in chunks_ or the
 * failure in unplayable_. The chunks belong to this object and are freed on unload or in the
 * destructor.
 */
#include "engine/audio/MixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "AudioEngine";
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 1024;
constexpr int kMixingChannels = 16;  // effects that can sound at once

}  // namespace

MixerAudioEngine::MixerAudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ENGINE_LOGE(kTag, "no audio (%s); effects stay silent", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        ENGINE_LOGE(kTag, "cannot open the audio device (%s); effects stay silent", Mix_GetError());
        // The destructor does nothing when deviceOpen_ is false, so the subsystem has to be shut
        // down here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // A missing Ogg decoder is only a warning: the device stays open and WAV files can still play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        ENGINE_LOGW(kTag, "no Ogg Vorbis decoder (%s)", Mix_GetError());
    }
    Mix_AllocateChannels(kMixingChannels);
    deviceOpen_ = true;
}

MixerAudioEngine::~MixerAudioEngine() {
    if (!deviceOpen_)
        return;
    // Channels are halted first so that no chunk is being mixed while it is freed.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioEngine::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end())
        return found->second;
    // A path that failed once is not searched for or logged again until unloadEffect forgets it.
    if (unplayable_.count(path))
        return nullptr;

    std::string file = FileUtils::getInstance().fullPathForFilename(path);
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (!chunk) {
        unplayable_.insert(path);
        if (file.empty()) {
            ENGINE_LOGW(kTag, "sound %s not found; it will not play", path.c_str());
        } else {
            ENGINE_LOGW(kTag, "sound %s unreadable (%s); it will not play", path.c_str(),
                        Mix_GetError());
        }
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

void MixerAudioEngine::preloadEffect(const std::string& path) {
    if (deviceOpen_)
        chunkFor(path);
}

unsigned MixerAudioEngine::playEffect(const std::string& path) {
    if (!deviceOpen_)
        return 0;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk)
        return 0;
    // No loops: every effect sounds once. With every channel busy the effect is skipped.
    if (Mix_PlayChannel(-1, chunk, 0) < 0)
        return 0;
    unsigned id = nextId_++;
    // 0 means that nothing plays, so when the counter wraps from its largest value to 0 it moves
    // on to 1.
    if (nextId_ == 0)
        nextId_ = 1;
    return id;
}

void MixerAudioEngine::pauseAllEffects() {
    if (deviceOpen_)
        Mix_Pause(-1);
}

void MixerAudioEngine::resumeAllEffects() {
    if (deviceOpen_)
        Mix_Resume(-1);
}

void MixerAudioEngine::stopAllEffects() {
    if (deviceOpen_)
        Mix_HaltChannel(-1);
}

void MixerAudioEngine::unloadEffect(const std::string& path) {
    unplayable_.erase(path);
    auto found = chunks_.find(path);
    if (found == chunks_.end())
        return;
    // The mixer thread may still be reading the samples: silence them before freeing.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        // Mix_GetChunk can return the last chunk of a channel that has finished, hence the
        // Mix_Playing test, which also holds for paused channels. Mix_AllocateChannels(-1) only
        // reports the count.
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == found->second) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

}  // namespace engine
