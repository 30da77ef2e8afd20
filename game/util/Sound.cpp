/*
 * Plays short effects through the shared audio engine, after loadSounds has preloaded them.
 */
#include "game/util/Sound.h"

#include "engine/audio/AudioEngine.h"
#include "game/util/Timer.h"

namespace {

void play(const char* path) {
    engine::AudioEngine::getInstance()->playEffect(path);
}

}  // namespace

void Sound::loadSounds() {
    for (const char* path : {kPushButton, kMake, kScoreCountUp, kBuy, kAir})
        engine::AudioEngine::getInstance()->preloadEffect(path);
}

void Sound::pushButton() {
    play(kPushButton);
}

void Sound::make() {
    play(kMake);
}

void Sound::scoreCountUp() {
    Timer* timer = Timer::sharedTimer();
    // While the timer still runs from the last count-up sound, the call is dropped, not delayed.
    // This is the shared Timer, so another user's wait would silence this sound too.
    if (timer->getIsTicking())
        return;
    timer->start(kScoreCountUpInterval);
    play(kScoreCountUp);
}

void Sound::buy() {
    play(kBuy);
}

void Sound::air() {
    play(kAir);
}

void Sound::pause() {
    engine::AudioEngine::getInstance()->pauseAllEffects();
}

void Sound::resume() {
    engine::AudioEngine::getInstance()->resumeAllEffects();
}
