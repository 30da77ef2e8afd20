/*
 * Decodes each sound effect of the pack and checks its length against fixed limits and the
 * manifest, its loudness, and that no two effects are the same. SetUp opens the mixer and works
 * out how many bytes make a second, load() finds and decodes a file, and TearDown frees what
 * load() collected.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/res/FileUtils.h"
#include "tests/content/ContentFixture.h"
#include "tools/assetgen/ContentNames.h"

namespace {

// Decodes through SDL_mixer (the desktop audio path) on the dummy audio driver.
class SoundEffectTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        int channels = 0;
        Uint16 format = 0;
        // The device may open with other values than those asked for, so the byte rate comes from
        // the query. At 44100 Hz, one channel and 16 bits it is 88200.
        Mix_QuerySpec(&rate_, &format, &channels);
        bytesPerSecond_ = rate_ * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    }
    void TearDown() override {
        // Chunks must be freed while the mixer is still open.
        for (Mix_Chunk* c : chunks_)
            Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ContentFixture::TearDown();
    }
    Mix_Chunk* load(const std::string& name) {
        std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
        // An empty path means the name was not found; the caller then gets null, as for a file
        // that does not decode.
        Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
        if (c)
            chunks_.push_back(c);
        return c;
    }

    int rate_ = 0;
    int bytesPerSecond_ = 0;
    std::vector<Mix_Chunk*> chunks_;
};

TEST_F(SoundEffectTest, TheFiveEffectsDecodeAsShortDistinctSounds) {
    std::vector<Mix_Chunk*> decoded;
    for (const char* name : assetgen::kSoundEffects) {
        SCOPED_TRACE(name);
        Mix_Chunk* c = load(name);
        ASSERT_NE(c, nullptr) << Mix_GetError();
        // Widened before the multiplication so a long chunk cannot wrap 32 bits. At 88200 bytes a
        // second, 26460 bytes give 300 ms.
        int ms = static_cast<int>(static_cast<long long>(c->alen) * 1000 / bytesPerSecond_);
        EXPECT_GE(ms, 100);
        EXPECT_LE(ms, 600);
        EXPECT_NEAR(ms, manifest_.sounds[name], 25);
        // Not silence: some sample well above the noise floor.
        const auto* samples = reinterpret_cast<const Sint16*>(c->abuf);
        int loudest = 0;
        // alen counts bytes, two for each 16-bit sample.
        for (Uint32 i = 0; i < c->alen / 2; ++i)
            loudest = std::max(loudest, std::abs(samples[i]));
        EXPECT_GT(loudest, 4000);
        for (Mix_Chunk* other : decoded) {
            // Lengths are compared first, so memcmp never reads past the shorter chunk.
            bool same = other->alen == c->alen && std::memcmp(other->abuf, c->abuf, c->alen) == 0;
            EXPECT_FALSE(same);
        }
        decoded.push_back(c);
    }
}

}  // namespace
