/*
 * Feeds property lists to the sprite frame cache and checks the frames, textures and log messages
 * that come out, then checks that the animation cache keeps animations by name. A test writes a
 * list into a temporary content root, adds it by file name and asks for frames by their keys. The
 * frame, texture and animation caches, the autorelease pool and FileUtils are all shared by the
 * process, so the fixture empties or resets each of them after every test.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/res/Animation.h"
#include "engine/res/AnimationCache.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "tests/support/PictureFixtures.h"

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// Stops inside the open "frames" dict; sheetPlist adds the frames and closes everything, so this
// text is not a valid list by itself.
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\"><dict><key>frames</key><dict>\n";

std::string sheetPlist(const std::string& frames, const std::string& metadata = "") {
    return kHeader + frames + "</dict><key>metadata</key><dict>" + metadata +
           "</dict></dict></plist>\n";
}

// In this style each rect, offset and size is one string in braces. The first frame was trimmed,
// 30 x 28 out of 32 x 32, and the second is stored rotated.
const char* kCurrentStyle =
    "<key>coin.png</key><dict>"
    "<key>frame</key><string>{{2,4},{30,28}}</string>"
    "<key>offset</key><string>{1,-2}</string>"
    "<key>rotated</key><false/>"
    "<key>sourceColorRect</key><string>{{2,0},{30,28}}</string>"
    "<key>sourceSize</key><string>{32,32}</string></dict>"
    "<key>turned.png</key><dict>"
    "<key>frame</key><string>{{40,0},{10,20}}</string>"
    "<key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><true/>"
    "<key>sourceSize</key><string>{10,20}</string></dict>";

// In this style each number has a key of its own. The negative originalHeight is deliberate: the
// frame must report 26, the size without its sign.
const char* kOlderStyle =
    "<key>note.png</key><dict>"
    "<key>x</key><integer>64</integer><key>y</key><integer>8</integer>"
    "<key>width</key><integer>48</integer><key>height</key><integer>24</integer>"
    "<key>offsetX</key><real>-1.5</real><key>offsetY</key><real>2</real>"
    "<key>originalWidth</key><integer>50</integer>"
    "<key>originalHeight</key><integer>-26</integer></dict>";

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setContentRoot(root_.str());
        FileUtils::getInstance().setSearchPaths({"images"});
        // The default picture is 128 x 64, large enough for the frames of both styles; note.png
        // reaches furthest, to x 112.
        testsupport::writeSolidPng((root_.path() / "images/sheet.png").string(), 128, 64,
                                   {255, 255, 255, 255});
    }
    void TearDown() override {
        // Tests here compare the cache's size with exact numbers, 3 and 0, so frames left behind
        // by one would break another. The pool is drained after the caches have let go, so that no
        // object waits there for the next test.
        frames().removeAll();
        TextureCache::getInstance().removeAll();
        AnimationCache::getInstance().removeAll();
        AutoreleasePool::getInstance().drain();
        FileUtils::getInstance().setContentRoot("");
        FileUtils::getInstance().setSearchPaths({});
    }
    static SpriteFrameCache& frames() { return SpriteFrameCache::getInstance(); }

    TempDir root_;
};

TEST_F(SpriteFrameCacheTest, ReadsFramesInBothKeyStyles) {
    // Appended, not added: GCC 12's optimiser misreads `string + const char*` here as a bounds
    // error.
    std::string both = kCurrentStyle;
    both += kOlderStyle;
    root_.write("images/sheet.plist", sheetPlist(both));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    // The texture is found under the name passed to addSpriteFramesWithFile, without the images
    // folder in which the file was found.
    Texture* sheet = TextureCache::getInstance().textureForKey("sheet.png");
    ASSERT_NE(sheet, nullptr);

    struct Expected {
        const char* name;
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated;
    };
    // turned.png keeps the 10 x 20 of its list: rotation is reported by the flag and the rect's
    // sides are not swapped. The key x 64, y 8 style must end up in the same fields as the braces.
    const Expected table[] = {
        {"coin.png", Rect(2, 4, 30, 28), Vec2(1, -2), Size(32, 32), false},
        {"turned.png", Rect(40, 0, 10, 20), Vec2(0, 0), Size(10, 20), true},
        {"note.png", Rect(64, 8, 48, 24), Vec2(-1.5f, 2), Size(50, 26), false},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        SpriteFrame* f = frames().spriteFrameByName(e.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getTexture(), sheet);
        EXPECT_EQ(f->getRect(), e.rect);
        EXPECT_EQ(f->getOffset(), e.offset);
        EXPECT_EQ(f->getOriginalSize(), e.original);
        EXPECT_EQ(f->isRotated(), e.rotated);
    }
    EXPECT_EQ(frames().size(), 3u);
}

TEST_F(SpriteFrameCacheTest, TextureNameComesFromTheMetadataOrTheListName) {
    testsupport::writeSolidPng((root_.path() / "images/other.png").string(), 16, 16,
                               {0, 0, 0, 255});
    // This list names other.png in its metadata and not its own name. Its frame reaches x 112
    // while other.png is only 16 wide, and the list must still be accepted: the frames are not
    // held to the picture's bounds.
    root_.write("images/meta.plist",
                sheetPlist(kOlderStyle, "<key>textureFileName</key><string>other.png</string>"));
    // Without a texture name in the metadata, sheet_two.plist must lead to sheet_two.png. The
    // pictures differ in size, 16 x 16 and 64 x 32, and that is how the checks below tell them
    // apart.
    root_.write("images/sheet_two.plist", sheetPlist(kCurrentStyle));
    testsupport::writeSolidPng((root_.path() / "images/sheet_two.png").string(), 64, 32,
                               {0, 0, 0, 255});
    ASSERT_TRUE(frames().addSpriteFramesWithFile("meta.plist"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheet_two.plist"));
    EXPECT_EQ(frames().spriteFrameByName("note.png")->getTexture()->getContentSize(), Size(16, 16));
    EXPECT_EQ(frames().spriteFrameByName("coin.png")->getTexture()->getContentSize(), Size(64, 32));
}

TEST_F(SpriteFrameCacheTest, ACorruptListIsLoggedAndAddsNothing) {
    // Put ahead of the bad frame in several cases. It is valid by itself, so an empty cache
    // afterwards shows that a list is taken whole or not at all.
    const std::string good =
        "<key>good.png</key><dict><key>frame</key>"
        "<string>{{0,0},{4,4}}</string></dict>";
    struct Case {
        const char* what;
        std::string text;
    };
    // The cases fail at different depths: in the XML, in the outer dicts, or in a single frame.
    // Cutting at 200 characters ends the text just past the header, within the name of the first
    // frame. The old style case has x, y and width but no height, which must not be read as zero.
    const Case cases[] = {
        {"not xml", "{{0,0},{4,4}} this is no plist"},
        {"cut short", sheetPlist(good).substr(0, 200)},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames not a dict", "<plist><dict><key>frames</key><array/></dict></plist>"},
        {"short rect", sheetPlist(good + "<key>bad.png</key><dict><key>frame</key>"
                                         "<string>{{1,2},{3}}</string></dict>")},
        {"words in rect", sheetPlist(good + "<key>bad.png</key><dict><key>frame</key>"
                                            "<string>{{a,b},{c,d}}</string></dict>")},
        {"negative size", sheetPlist(good + "<key>bad.png</key><dict><key>frame</key>"
                                            "<string>{{0,0},{-4,4}}</string></dict>")},
        {"old style missing height",
         sheetPlist(good + "<key>bad.png</key><dict><key>x</key><integer>0</integer>"
                           "<key>y</key><integer>0</integer><key>width</key><integer>4</integer>"
                           "</dict>")},
        {"frame not a dict", sheetPlist(good + "<key>bad.png</key><string>oops</string>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round overwrites the same file, so the list has to be read from disk again on every
        // call. The picture sheet.png does exist, which leaves the list as the only cause of
        // failure.
        root_.write("images/corrupt.plist", c.text);
        LogCapture log;
        EXPECT_FALSE(frames().addSpriteFramesWithFile("corrupt.plist", "sheet.png"));
        EXPECT_EQ(frames().size(), 0u);
        // Exactly one message with the file's name, however many things are wrong in the list.
        EXPECT_EQ(log.count("corrupt.plist"), 1u);
    }
    LogCapture log;
    EXPECT_FALSE(frames().addSpriteFramesWithFile("absent.plist", "sheet.png"));
    EXPECT_EQ(log.count("absent.plist"), 1u);
}

TEST_F(SpriteFrameCacheTest, AMissingFrameIsNullAndLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(frames().spriteFrameByName("ghost.png"), nullptr);
    // The second request must answer null again but stay silent, so a sprite that asks on every
    // frame does not flood the log.
    EXPECT_EQ(frames().spriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(log.count("ghost.png"), 1u);
}

TEST_F(SpriteFrameCacheTest, AnimationsAreKeptByNameWithTheirTiming) {
    root_.write("images/sheet.plist", sheetPlist(kCurrentStyle));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    // Two frames of 0.4 seconds give the duration of 0.8 checked below; the 3 loops are kept apart
    // and do not multiply it.
    Animation* a = Animation::create(
        {frames().spriteFrameByName("coin.png"), frames().spriteFrameByName("turned.png")}, 0.4f,
        3);
    AnimationCache::getInstance().addAnimation(a, "spin");
    AutoreleasePool::getInstance().drain();  // the cache keeps it alive
    Animation* kept = AnimationCache::getInstance().animationByName("spin");
    ASSERT_EQ(kept, a);
    EXPECT_EQ(kept->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(kept->getDuration(), 0.8f);
    EXPECT_EQ(kept->getLoops(), 3u);
    EXPECT_EQ(AnimationCache::getInstance().animationByName("none"), nullptr);
}

}  // namespace
