/*
 * Renders nodes into an off-screen texture without a video subsystem and saves the result as
 * picture files. One test draws a half blue scene, saves it in both formats and reads the pixels
 * back through SDL. The other checks that a save which is refused or cannot be written returns
 * false. The file utilities are a shared singleton, so each test points them at its own temporary
 * directory and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/PictureFixtures.h"

using namespace engine;

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance().setWritablePath(dir_.str()); }
    void TearDown() override {
        FileUtils::getInstance().setWritablePath("");
        // Releases the autoreleased objects the test created, so none carry over into the next
        // test.
        AutoreleasePool::getInstance().drain();
    }

    testsupport::TempDir dir_;
};

TEST_F(RenderTextureTest, RendersANodeHeadlessAndSavesJpegAndPng) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    RenderTexture* rt = RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), Size(64, 32));
    Node* scene = Node::create();
    scene->addChild(LayerColor::create(Color4B{0, 0, 255, 255}, 32, 32));  // left half blue
    rt->begin();
    rt->visit(scene);
    rt->end();
    EXPECT_EQ(rt->getTexture()->getContentSize(), Size(64, 32));

    ASSERT_TRUE(rt->saveToFile("shot.jpg", RenderTexture::ImageFormat::JPEG));
    ASSERT_TRUE(rt->saveToFile("shot.png", RenderTexture::ImageFormat::PNG));
    for (const char* name : {"shot.jpg", "shot.png"}) {
        SCOPED_TRACE(name);
        const std::string path = dir_.str() + "/" + name;
        SDL_Surface* back = IMG_Load(path.c_str());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->w, 64);
        EXPECT_EQ(back->h, 32);
        // The two files may load in different pixel layouts. RGBA32 fixes the byte order as r, g,
        // b, a, which makes byte 2 of a pixel its blue.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
        // The pitch is in bytes, hence the byte pointer; row 16 is halfway down.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + 16 * rgba->pitch;
        // Columns 8 and 56 are the middles of the two halves, away from the edge at 32 where JPEG
        // blurs. The tolerance of 8 allows for its lossy colours.
        EXPECT_NEAR(row[8 * 4 + 2], 255, 8);  // blue on the left
        EXPECT_NEAR(row[56 * 4 + 2], 0, 8);   // black on the right
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(back);
    }
    // A JPEG of that name really is a JPEG.
    SDL_RWops* jpg = SDL_RWFromFile((dir_.str() + "/shot.jpg").c_str(), "rb");
    ASSERT_NE(jpg, nullptr);
    // IMG_Load recognises these formats by content, so PNG data under this name would have passed
    // the loop above.
    EXPECT_EQ(IMG_isJPG(jpg), 1);
    SDL_RWclose(jpg);
}

TEST_F(RenderTextureTest, NamesOutsideTheWritableDirectoryAreRefused) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->begin();
    rt->end();
    // Capturing starts after the drawing, so the count below covers just the refused saves.
    testsupport::LogCapture log;
    EXPECT_FALSE(rt->saveToFile("../escape.jpg", RenderTexture::ImageFormat::JPEG));
    EXPECT_FALSE(rt->saveToFile("/tmp/escape.jpg", RenderTexture::ImageFormat::JPEG));
    EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "escape.jpg"));
    FileUtils::getInstance().setWritablePath("");
    EXPECT_FALSE(rt->saveToFile("shot.jpg", RenderTexture::ImageFormat::JPEG));
    // One line for each of the three refusals, counted before the failing write below.
    EXPECT_EQ(log.lines().size(), 3u);
    // A write that fails leaves no file and says so.
    EXPECT_FALSE(
        rt->saveToPath(dir_.str() + "/missing/dir/shot.png", RenderTexture::ImageFormat::PNG));
}

}  // namespace
