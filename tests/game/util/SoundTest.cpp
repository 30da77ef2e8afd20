/*
 * Checks which files Sound plays and how a Timer limits the score sound. The fixture installs a
 * RecordingAudioEngine, so calls are recorded for the tests to compare. Time passes only through
 * the director's mainLoop, which feeds the shared Timer that scoreCountUp depends on. Timer,
 * director and audio engine are all shared, so they are torn down after each test.
 */
#include "game/util/Sound.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "game/util/Timer.h"

namespace {

using Effects = std::vector<std::string>;

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        engine::Director::getInstance().reset();
        auto audio = std::make_unique<engine::RecordingAudioEngine>();
        // The plain pointer is taken before ownership moves to AudioEngine, and is valid until
        // destroyInstance.
        audio_ = audio.get();
        engine::AudioEngine::setShared(std::move(audio));
    }
    ~SoundTest() override {
        Timer::releaseTimer();
        engine::Director::getInstance().reset();
        engine::AudioEngine::destroyInstance();
    }

    static void frame(float dt) { engine::Director::getInstance().mainLoop(dt); }
    // Taking the list also empties it, so each check sees just the effects since the last one.
    Effects played() { return audio_->takePlayedEffects(); }

    engine::RecordingAudioEngine* audio_ = nullptr;
};

const Effects kOneScoreSound{"sounds/cursor21.ogg"};

TEST_F(SoundTest, EachEffectPlaysItsFileAndLoadingPreloadsAllFiveInOrder) {
    Sound::loadSounds();
    std::vector<engine::RecordingAudioEngine::Call> preloads;
    for (const char* path : {"sounds/cursor27.ogg", "sounds/freeze00.ogg", "sounds/cursor21.ogg",
                             "sounds/coin06.ogg", "sounds/eco00_r.ogg"})
        preloads.push_back({"preload", path});
    EXPECT_EQ(audio_->calls(), preloads);

    Sound::pushButton();
    Sound::make();
    Sound::buy();
    Sound::air();
    Sound::bgmMain();
    Sound::touch();
    Sound::bgmStop();
    // Seven calls leave four effects: the music calls and touch() add nothing to the list.
    EXPECT_EQ(played(), (Effects{"sounds/cursor27.ogg", "sounds/freeze00.ogg", "sounds/coin06.ogg",
                                 "sounds/eco00_r.ogg"}));

    Sound::pause();
    EXPECT_TRUE(audio_->isPaused());
    Sound::resume();
    EXPECT_FALSE(audio_->isPaused());
}

TEST_F(SoundTest, TheScoreSoundPlaysAtMostOncePerEightyMilliseconds) {
    Sound::scoreCountUp();
    Sound::scoreCountUp();  // the same frame
    EXPECT_EQ(played(), kOneScoreSound);

    // A frame counts for at most 0.04 s, so three frames of 0.05 add up to 0.04, 0.08 and 0.12.
    // The sound is free again only above 0.08, after the third.
    frame(0.05f);
    Sound::scoreCountUp();
    EXPECT_EQ(played(), Effects{});
    frame(0.05f);  // 0.08 counted, not above 0.08
    Sound::scoreCountUp();
    EXPECT_EQ(played(), Effects{});
    frame(0.05f);
    Sound::scoreCountUp();
    EXPECT_EQ(played(), kOneScoreSound);
}

TEST_F(SoundTest, AStalledFrameCountsAsOnlyFortyMilliseconds) {
    Sound::scoreCountUp();
    // Empties the list, so the last check sees only the second sound.
    played();
    const bool stillTicking[] = {true, true, false};
    for (bool ticking : stillTicking) {
        // Each one-second frame adds 0.04: the timer still ticks at 0.04 and 0.08 and stops at
        // 0.12.
        frame(1.0f);
        EXPECT_EQ(Timer::sharedTimer()->getIsTicking(), ticking);
    }
    EXPECT_EQ(Timer::sharedTimer()->getElapsed(), 0.0f);
    Sound::scoreCountUp();
    EXPECT_EQ(played(), kOneScoreSound);
}

TEST_F(SoundTest, ADirectorResetDoesNotLeaveTheScoreSoundMuted) {
    Sound::scoreCountUp();
    // Without its update the stopwatch can never run out, so the next call must not wait for it.
    engine::Director::getInstance().reset();  // drops the stopwatch's update
    Sound::scoreCountUp();
    EXPECT_EQ(played(), (Effects{"sounds/cursor21.ogg", "sounds/cursor21.ogg"}));
}

TEST(TimerTest, CountsFramesOnlyWhileStartedAndStartsAfreshAfterRelease) {
    engine::Director::getInstance().reset();
    Timer* timer = Timer::sharedTimer();
    EXPECT_FALSE(timer->getIsTicking());
    engine::Director::getInstance().mainLoop(0.02f);
    EXPECT_EQ(timer->getElapsed(), 0.0f);  // not started: no update runs

    // The first frame brings 0.02 of 0.03 and the second 0.04, which is past the end.
    timer->start(0.03f);
    engine::Director::getInstance().mainLoop(0.02f);
    EXPECT_TRUE(timer->getIsTicking());
    EXPECT_FLOAT_EQ(timer->getElapsed(), 0.02f);
    engine::Director::getInstance().mainLoop(0.02f);
    EXPECT_FALSE(timer->getIsTicking());

    // Released while running, so the next shared timer would show any duration or ticking state
    // carried over.
    timer->start(10.0f);
    Timer::releaseTimer();
    Timer* fresh = Timer::sharedTimer();
    EXPECT_FALSE(fresh->getIsTicking());
    EXPECT_EQ(fresh->getDuration(), 0.0f);
    // There is no fixture here, so the test clears the shared timer and director itself.
    Timer::releaseTimer();
    engine::Director::getInstance().reset();
}

}  // namespace
