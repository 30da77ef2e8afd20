/*
 * Exercises the audio interface through two implementations: a recorder that keeps calls as pairs
 * of action and path, and a mixer that plays through SDL_mixer. The fixture points file lookups at
 * the content pack and collects log messages of Warn priority or higher, so a test can check what
 * was played and also how often a failure was reported. The mixer tests read channel state with
 * Mix_Playing(-1) and Mix_Paused(-1), which count over all channels of the process, not those of
 * one engine object.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The five effects of the placeholder pack, as the game names them.
const std::vector<std::string> kPackSounds = {"sounds/cursor27.ogg", "sounds/freeze00.ogg",
                                              "sounds/cursor21.ogg", "sounds/coin06.ogg",
                                              "sounds/eco00_r.ogg"};

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setContentRoot(PLUMVALE_CONTENT_DIR);
        // The sink captures this fixture, so it must not stay installed after the test; TearDown
        // replaces it with an empty one.
        setLogSink([this](LogPriority p, std::string_view, std::string_view message) {
            if (p >= LogPriority::Warn)
                problems_.emplace_back(message);
        });
    }
    void TearDown() override {
        // Drops whatever engine a test installed, so the next test starts without it. The sink is
        // still in place here, so a warning logged during destruction lands in a live vector.
        AudioEngine::destroyInstance();
        setLogSink({});
    }

    std::vector<std::string> problems_;
};

}  // namespace

TEST_F(AudioEngineTest, TheRecordingEngineKeepsEveryCallAndThePlaysSinceLastAsked) {
    RecordingAudioEngine audio;
    audio.preloadEffect("sounds/coin06.ogg");
    unsigned first = audio.playEffect("sounds/coin06.ogg");
    unsigned second = audio.playEffect("sounds/cursor27.ogg");
    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isPaused());
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.unloadEffect("sounds/coin06.ogg");

    // Zero is the id that means nothing was played, so a successful play has to return something
    // else.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    using Call = RecordingAudioEngine::Call;
    EXPECT_EQ(audio.calls(), (std::vector<Call>{{"preload", "sounds/coin06.ogg"},
                                                {"play", "sounds/coin06.ogg"},
                                                {"play", "sounds/cursor27.ogg"},
                                                {"pause", ""},
                                                {"resume", ""},
                                                {"stop", ""},
                                                {"unload", "sounds/coin06.ogg"}}));
    EXPECT_EQ(audio.takePlayedEffects(),
              (std::vector<std::string>{"sounds/coin06.ogg", "sounds/cursor27.ogg"}));
    // Taking the plays also clears them: the second take is empty, and the third holds just the
    // one effect played in between.
    EXPECT_TRUE(audio.takePlayedEffects().empty());
    audio.playEffect("sounds/air.ogg");
    EXPECT_EQ(audio.takePlayedEffects(), (std::vector<std::string>{"sounds/air.ogg"}));
}

TEST_F(AudioEngineTest, TheSharedEngineIsSilentUntilAHostInstallsOne) {
    // With no engine installed, getInstance still returns an object, so callers need no null check
    // and no sound device.
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(AudioEngine::getInstance()), nullptr);
    auto installed = std::make_unique<RecordingAudioEngine>();
    // The raw pointer is read before the move, because setShared takes ownership and leaves the
    // local unique_ptr null.
    AudioEngine* expected = installed.get();
    AudioEngine::setShared(std::move(installed));
    EXPECT_EQ(AudioEngine::getInstance(), expected);
    AudioEngine::getInstance()->playEffect("sounds/buy.ogg");
    EXPECT_EQ(static_cast<RecordingAudioEngine*>(expected)->calls().size(), 1u);
}

TEST_F(AudioEngineTest, TheMixerPlaysThePackEffectsOnceAndPausesThem) {
    // Checked before the mixer is built, so a missing file is reported by name and not as a failed
    // load.
    for (const std::string& sound : kPackSounds) {
        ASSERT_TRUE(FileUtils::getInstance().isFileExist(sound))
            << sound << " missing from the pack";
    }
    MixerAudioEngine audio;
    // Fatal on purpose: without an open device the channel counts below would say nothing about
    // the engine.
    ASSERT_FALSE(audio.isSilent());
    for (const std::string& sound : kPackSounds) {
        audio.preloadEffect(sound);
        EXPECT_TRUE(audio.isLoaded(sound)) << sound;
    }
    // The streamed front() is evaluated only when the expectation fails, and then the vector has
    // an element.
    EXPECT_TRUE(problems_.empty()) << problems_.front();

    unsigned a = audio.playEffect("sounds/cursor27.ogg");
    unsigned b = audio.playEffect("sounds/coin06.ogg");
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    // The dummy driver mixes in real time, so a sound started just now is still playing.
    ASSERT_EQ(Mix_Playing(-1), 2);
    audio.pauseAllEffects();
    // SDL_mixer still counts a paused channel as playing, so the pause has to be checked with
    // Mix_Paused.
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioEngineTest, UnloadingAPlayingEffectSilencesItFirst) {
    MixerAudioEngine audio;
    ASSERT_FALSE(audio.isSilent());
    ASSERT_NE(audio.playEffect("sounds/freeze00.ogg"), 0u);
    // Unloads while a channel is still using the sound's samples, which is why the channel has to
    // stop before they are freed.
    audio.unloadEffect("sounds/freeze00.ogg");
    EXPECT_FALSE(audio.isLoaded("sounds/freeze00.ogg"));
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(audio.playEffect("sounds/freeze00.ogg"), 0u);  // loads again on demand
}

TEST_F(AudioEngineTest, AnEffectThatCannotBeReadPlaysNothingAndIsLoggedOnce) {
    char pattern[] = "/tmp/plumvale-audio-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array; from
    // here on it holds the real directory path.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::create_directories(fs::path(pattern) / "sounds");
    std::ofstream(fs::path(pattern) / "sounds" / "broken.ogg") << "not a sound at all";
    // Replaces the root set by the fixture. The next SetUp puts the pack back.
    FileUtils::getInstance().setContentRoot(pattern);

    MixerAudioEngine audio;
    ASSERT_FALSE(audio.isSilent());
    for (const char* name : {"sounds/missing.ogg", "sounds/broken.ogg"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the count below belongs to this name alone.
        problems_.clear();
        audio.preloadEffect(name);
        EXPECT_EQ(audio.playEffect(name), 0u);
        EXPECT_EQ(audio.playEffect(name), 0u);
        // One preload and two plays all fail, yet leave a single message: a failure is remembered
        // per effect and not reported on each attempt.
        EXPECT_EQ(problems_.size(), 1u);
        EXPECT_NE(problems_.at(0).find(name), std::string::npos) << problems_.at(0);
    }
    fs::remove_all(pattern);
}

TEST_F(AudioEngineTest, WithoutAnAudioDeviceTheMixerStaysSilent) {
    const char* saved = getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the setenv below may invalidate the pointer that getenv
    // returned.
    std::string previous = saved ? saved : "";
    // Has to be set before the engine is constructed, since SDL picks its driver when audio is
    // opened.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        MixerAudioEngine audio;
        EXPECT_TRUE(audio.isSilent());
        // The one warning comes from opening the device. The calls below must add none, so the
        // count is still 1 at the end of the block.
        EXPECT_EQ(problems_.size(), 1u);
        audio.preloadEffect("sounds/coin06.ogg");
        EXPECT_EQ(audio.playEffect("sounds/coin06.ogg"), 0u);
        audio.pauseAllEffects();
        audio.resumeAllEffects();
        audio.stopAllEffects();
        audio.unloadEffect("sounds/coin06.ogg");
        EXPECT_EQ(problems_.size(), 1u);
    }
    // The environment belongs to the whole process, so later tests need it back exactly: the old
    // value, or no variable at all if there was none.
    if (saved) {
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}
