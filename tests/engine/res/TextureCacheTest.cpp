/*
 * Follows textures through the cache: adding by name, standing in for bad files, reloading,
 * loading many at once and decoding late. The cache hands out one Texture object per name, and the
 * tests compare pointers to prove that it stays the same while its size, pixels and version
 * change. Pictures are written to a temporary content root and often rewritten between calls, so a
 * test can tell a cached answer from a fresh read. The cache is emptied after each test, since it
 * is shared by the process.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <iterator>

#include "engine/base/AutoreleasePool.h"
#include "engine/res/FileUtils.h"
#include "engine/res/TextureCache.h"
#include "tests/support/PictureFixtures.h"

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setContentRoot(root_.str());
        FileUtils::getInstance().setSearchPaths({"images"});
    }
    void TearDown() override {
        cache().removeAll();
        AutoreleasePool::getInstance().drain();
        FileUtils::getInstance().setContentRoot("");
        FileUtils::getInstance().setSearchPaths({});
    }
    static TextureCache& cache() { return TextureCache::getInstance(); }
    // Gives the full path for writing a picture; the cache is asked for the bare name, which it
    // finds through the "images" search path.
    std::string picture(const std::string& name) const {
        return (root_.path() / "images" / name).string();
    }

    TempDir root_;
};

TEST_F(TextureCacheTest, PixelSizeIsKnownWithNoWindowAndTexturesAreCachedByName) {
    // Holds only if nothing earlier in this process has started SDL video. The same check at the
    // end shows that adding a texture did not start it either.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    testsupport::writeSolidPng(picture("board.png"), 30, 20, {10, 20, 30, 255});
    Texture* t = cache().addImage("board.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 30);
    EXPECT_EQ(t->getPixelsHigh(), 20);
    EXPECT_EQ(t->getContentSize(), Size(30, 20));
    EXPECT_EQ(cache().addImage("board.png"), t);
    EXPECT_EQ(cache().textureForKey("board.png"), t);
    EXPECT_EQ(cache().textureForKey("other.png"), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(TextureCacheTest, MissingAndBrokenPicturesAreLoggedOnceAndStandInAsOnePixel) {
    root_.write("images/broken.png", "this is not a png at all");
    // The explicit length keeps the zero bytes, at which a C string would end. The 16 bytes are
    // the 8-byte signature, a 4-byte length and the type IHDR; the width and height that should
    // follow are missing, so not even the size can be read.
    root_.write("images/truncated.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    LogCapture log;
    for (const char* name : {"missing.png", "broken.png", "truncated.png"}) {
        SCOPED_TRACE(name);
        // The first request reports the failure; the next two must get a usable one-pixel texture
        // of 4 bytes without another message.
        for (int i = 0; i < 3; ++i) {
            Texture* t = cache().addImage(name);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->getPixelsWide(), 1);
            EXPECT_EQ(t->getPixelsHigh(), 1);
            EXPECT_EQ(t->getImage().rgba.size(), 4u);
        }
        EXPECT_EQ(log.count(name), 1u);
    }
    // The two kinds of failure are worded apart: one file is absent, while two exist but cannot be
    // read.
    EXPECT_EQ(log.count("not found"), 1u);
    EXPECT_EQ(log.count("cannot be read"), 2u);
    // Asking again after a reload does not repeat the report either.
    cache().reloadAllTextures();
    EXPECT_EQ(log.count("missing.png"), 1u);
}

TEST_F(TextureCacheTest, ReloadReadsFilesAgainIntoTheSameTextures) {
    testsupport::writeSolidPng(picture("bg.png"), 4, 4, {255, 0, 0, 255});
    LogCapture log;
    Texture* bg = cache().addImage("bg.png");
    Texture* late = cache().addImage("late.png");  // missing for now
    Texture* made = Texture::create();
    cache().addTexture("made", made);
    // Taken before the reload, because a changed version is what tells a renderer that its
    // uploaded copy is out of date.
    const uint64_t bgVersion = bg->getVersion(), madeVersion = made->getVersion();

    // The new pictures differ in size from the old ones, 8 x 2 after 4 x 4 and 5 x 6 after the
    // single pixel, so the size alone proves that the files were read again.
    testsupport::writeSolidPng(picture("bg.png"), 8, 2, {0, 0, 255, 255});
    testsupport::writeSolidPng(picture("late.png"), 5, 6, {0, 255, 0, 255});
    cache().reloadAllTextures();

    EXPECT_EQ(cache().addImage("bg.png"), bg);
    EXPECT_EQ(bg->getContentSize(), Size(8, 2));
    EXPECT_NE(bg->getVersion(), bgVersion);
    EXPECT_EQ(cache().addImage("late.png"), late);
    EXPECT_EQ(late->getContentSize(), Size(5, 6));
    // A texture that has no file keeps its pixels but is uploaded again.
    EXPECT_EQ(cache().textureForKey("made"), made);
    EXPECT_NE(made->getVersion(), madeVersion);

    cache().removeAll();
    EXPECT_EQ(cache().textureForKey("bg.png"), nullptr);
    EXPECT_EQ(cache().size(), 0u);
}

}  // namespace

namespace {

TEST_F(TextureCacheTest, ALoadOfManyCachesEachAsOne) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("tile_" + std::to_string(i) + ".png");
        // Every tile has its own size, from 10 x 5 to 49 x 44, so a picture stored under the wrong
        // name would show. The red value stays within a byte: 39 * 6 is 234.
        testsupport::writeSolidPng(picture(names.back()), 10 + i, 5 + i,
                                   {static_cast<uint8_t>(i * 6), 20, 30, 255});
    }
    // Cached before the batch, and named twice in it, so the batch meets both a texture it already
    // has and a repeated name.
    Texture* early = cache().addImage("tile_3.png");
    names.push_back("tile_3.png");  // a repeat
    names.push_back("missing.png");
    LogCapture log;
    cache().addImages(names);
    EXPECT_EQ(cache().textureForKey("tile_3.png"), early);  // cached ones are kept as they are
    for (int i = 0; i < 40; ++i) {
        Texture* t = cache().textureForKey(names[i]);
        ASSERT_NE(t, nullptr) << names[i];
        EXPECT_EQ(t->getPixelsWide(), 10 + i);
        EXPECT_EQ(t->getPixelsHigh(), 5 + i);
        // Asking for one by itself must return the texture from the batch and not load a second
        // one.
        EXPECT_EQ(cache().addImage(names[i]), t);
    }
    Texture* missing = cache().textureForKey("missing.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getPixelsWide(), 1);
    EXPECT_EQ(log.count("missing.png"), 1u);
    // Decoded pictures are file-backed like the others: a reload reads them again.
    testsupport::writeSolidPng(picture("tile_0.png"), 7, 7, {1, 2, 3, 255});
    cache().reloadAllTextures();
    EXPECT_EQ(cache().textureForKey("tile_0.png")->getPixelsWide(), 7);
}

}  // namespace

namespace {

// A PNG is measured when it is added and decoded only when its pixels are first asked for; one
// whose pixels turn out unreadable then is logged once and shows nothing.
TEST_F(TextureCacheTest, PicturesAreDecodedWhenTheirPixelsAreFirstWanted) {
    testsupport::writeSolidPng(picture("board.png"), 30, 20, {10, 20, 30, 255});
    testsupport::writeSolidPng(picture("cut.png"), 40, 10, {1, 2, 3, 255});
    std::string cut;
    {
        std::ifstream in(picture("cut.png"), std::ios::binary);
        cut.assign(std::istreambuf_iterator<char>(in), {});
    }
    // 40 bytes hold the 33 of the signature and the IHDR chunk and 7 of the chunk after it, so the
    // size can be read but no pixel can.
    root_.write("images/cut.png", cut.substr(0, 40));  // the header whole, the pixels gone

    Texture* board = cache().addImage("board.png");
    Texture* broken = cache().addImage("cut.png");
    EXPECT_TRUE(board->isPending());
    EXPECT_EQ(board->getContentSize(), Size(30, 20));
    EXPECT_EQ(broken->getContentSize(), Size(40, 10));
    const uint64_t listed = board->getVersion();

    // This call does the decoding; the calls for the size above left the texture pending.
    const Image& pixels = board->getImage();
    EXPECT_FALSE(board->isPending());
    EXPECT_EQ(pixels.width, 30);
    EXPECT_EQ(pixels.rgba[2], 30);           // R, G, B, A
    EXPECT_NE(board->getVersion(), listed);  // a renderer's copy of nothing is replaced

    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        // The failed decode also changes the size, from the 40 x 10 of the header to 1 x 1, so a
        // size read before the pixels were asked for may no longer hold.
        EXPECT_EQ(broken->getImage().width, 1);
        EXPECT_EQ(broken->getPixelsWide(), 1);
    }
    EXPECT_EQ(log.count("cut.png"), 1u);
}

}  // namespace
