/*
 * Draws small lists of quads into an off-screen SurfaceRenderer and checks single pixels of the
 * result, covering letterboxing, texture orientation, tint, blending, clipping, texture reload and
 * saved pictures. The fixture tests fill a shared DrawList, map the design area onto the frame
 * with Viewport::showAll, render, then read back; the last test gets its list by visiting a scene
 * instead. Quads are placed with y upwards while pixels and texture source rectangles count y
 * downwards, so a quad at high y shows at low pixel rows. Texture cache, autorelease pool and
 * content root are process-wide, so the fixture resets them after each of its tests.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/res/FileUtils.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/SheetFixture.h"

using namespace engine;
using testsupport::TempDir;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// An axis-aligned quad over a world rectangle.
DrawQuad quadOver(const Rect& r, const Texture* texture, Rect source, Color4B color = kWhite) {
    // Corners run bottom-left, bottom-right, top-right, top-left in y-up space, and the renderer
    // pairs them with the same corners of the source rectangle. Changing this order would turn or
    // mirror every textured quad built here.
    DrawQuad q;
    q.texture = texture;
    q.source = source;
    q.corners[0] = Vec2(r.getMinX(), r.getMinY());
    q.corners[1] = Vec2(r.getMaxX(), r.getMinY());
    q.corners[2] = Vec2(r.getMaxX(), r.getMaxY());
    q.corners[3] = Vec2(r.getMinX(), r.getMaxY());
    q.color = color;
    return q;
}

// A null texture makes the quad a plain fill, so the source rectangle is left empty and the
// colour's alpha alone sets the blend.
DrawQuad solid(const Rect& r, Color4B color) {
    return quadOver(r, nullptr, Rect(), color);
}

// The pixel at (x, y) of the target, y downwards, within a tolerance per channel.
::testing::AssertionResult pixelIs(const SurfaceRenderer& target, int x, int y, Color4B want,
                                   int tolerance = 3) {
    // Alpha is not compared, so a test that cares about it must read the pixel itself. The default
    // tolerance of 3 leaves room for rounding in scaling and blending.
    Color4B got = target.readPixel(x, y);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", " << int(got.g) << ", "
           << int(got.b) << "), expected (" << int(want.r) << ", " << int(want.g) << ", "
           << int(want.b) << ")";
}

class SurfaceRendererTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed. list_ may still hold quads that point at
    // textures dropped here, so it must not be rendered afterwards.
    void TearDown() override {
        TextureCache::getInstance().removeAll();
        AutoreleasePool::getInstance().drain();
        FileUtils::getInstance().setContentRoot("");
    }
    // Red top-left, green top-right, blue bottom-left, white bottom-right; 8 pixels a cell.
    Texture* quadrants() {
        // Gives a 16 x 16 picture whose cells start at texels (0, 0), (8, 0), (0, 8) and (8, 8).
        // The file must exist and the content root must be set before addImage, which is given
        // only the bare file name.
        testsupport::writeCellsPng((dir_.path() / "quadrants.png").string(), 8, 2,
                                   {kRed, kGreen, kBlue, kWhite});
        FileUtils::getInstance().setContentRoot(dir_.str());
        return TextureCache::getInstance().addImage("quadrants.png");
    }

    TempDir dir_;
    // Rendering does not empty the list, so a test that draws a second picture clears it first or
    // deliberately draws the same quads again.
    DrawList list_;
};

// The scale is min(200 / 100, 100 / 100) = 1, which leaves bands of (200 - 100) / 2 = 50 pixels,
// and the design area fills columns 50 to 149. The quad spans the whole frame, so only clipping to
// the design area can keep columns 10 and 190 black.
TEST_F(SurfaceRendererTest, BandsStayBlackAndNothingDrawsIntoThem) {
    SurfaceRenderer target(200, 100);
    ASSERT_TRUE(target.isValid());
    Viewport v = Viewport::showAll(target.getFrameSize(), Size(100, 100));
    list_.addQuad(solid(Rect(-50, 0, 200, 100), kRed));  // wider than the design area
    target.render(list_, v);
    EXPECT_TRUE(pixelIs(target, 10, 50, kBlack));
    EXPECT_TRUE(pixelIs(target, 190, 50, kBlack));
    EXPECT_TRUE(pixelIs(target, 52, 50, kRed));
    EXPECT_TRUE(pixelIs(target, 147, 50, kRed));
    // The bands have to be opaque black, not merely undrawn; pixelIs would not notice the
    // difference.
    EXPECT_EQ(target.readPixel(10, 50).a, 255);

    // Taller frame: bands above and below, the design area scaled by a half.
    SurfaceRenderer tall(50, 200);
    // The scale is min(50 / 100, 200 / 100) = 0.5, so the design area is 50 pixels high and fills
    // rows 75 to 124. Rows 70 and 130 lie just outside it.
    Viewport tv = Viewport::showAll(tall.getFrameSize(), Size(100, 100));
    tall.render(list_, tv);
    EXPECT_TRUE(pixelIs(tall, 25, 70, kBlack));
    EXPECT_TRUE(pixelIs(tall, 25, 130, kBlack));
    EXPECT_TRUE(pixelIs(tall, 25, 100, kRed));
}

TEST_F(SurfaceRendererTest, TexelsLandUprightAndSourceRectsCutTheTexture) {
    Texture* t = quadrants();
    SurfaceRenderer target(100, 100);
    Viewport v = Viewport::showAll(target.getFrameSize(), Size(100, 100));
    // Sixteen texels stretch over 100 pixels, so the cells meet at pixel 50. Sampling at 25 and 75
    // stays in the cell centres, clear of any smoothing at the seams.
    list_.addQuad(quadOver(Rect(0, 0, 100, 100), t, Rect(0, 0, 16, 16)));
    target.render(list_, v);
    EXPECT_TRUE(pixelIs(target, 25, 25, kRed));  // top-left of the screen
    EXPECT_TRUE(pixelIs(target, 75, 25, kGreen));
    EXPECT_TRUE(pixelIs(target, 25, 75, kBlue));
    EXPECT_TRUE(pixelIs(target, 75, 75, kWhite));

    list_.clear();
    list_.addQuad(quadOver(Rect(0, 0, 100, 100), t, Rect(8, 0, 8, 8)));  // the green cell only
    target.render(list_, v);
    // This corner would be blue if the source rectangle were ignored; the opposite one is green in
    // the full picture too.
    EXPECT_TRUE(pixelIs(target, 10, 90, kGreen));
    EXPECT_TRUE(pixelIs(target, 90, 10, kGreen));
}

TEST_F(SurfaceRendererTest, TurnedAndMirroredCornersMoveThePicture) {
    Texture* t = quadrants();
    SurfaceRenderer target(100, 100);
    Viewport v = Viewport::showAll(target.getFrameSize(), Size(100, 100));
    const Vec2 bl(0, 0), br(100, 0), tr(100, 100), tl(0, 100);
    struct Case {
        const char* what;
        Vec2 corners[4];    // where the picture's BL, BR, TR, TL corners go
        Color4B screen[4];  // then seen at the screen's top-left, top-right, bottom-left,
                            // bottom-right
    };
    // For the clockwise quarter turn the picture's bottom-left goes to the screen's top-left, so
    // blue shows there; its top-left goes to the top-right, so red shows there. The mirrored cases
    // reverse the winding of the corners, which a renderer that handles only rotations would get
    // wrong.
    const Case cases[] = {
        {"upright", {bl, br, tr, tl}, {kRed, kGreen, kBlue, kWhite}},
        {"quarter turn clockwise", {tl, bl, br, tr}, {kBlue, kRed, kWhite, kGreen}},
        {"half turn", {tr, tl, bl, br}, {kWhite, kBlue, kGreen, kRed}},
        {"quarter turn anticlockwise", {br, tr, tl, bl}, {kGreen, kWhite, kRed, kBlue}},
        {"mirrored", {br, bl, tl, tr}, {kGreen, kRed, kWhite, kBlue}},
        {"mirrored and turned", {bl, tl, tr, br}, {kWhite, kGreen, kBlue, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawQuad q = quadOver(Rect(0, 0, 100, 100), t, Rect(0, 0, 16, 16));
        // Only the corners change; the source rectangle stays the same, so the corner order alone
        // decides how the picture is turned.
        std::copy(std::begin(c.corners), std::end(c.corners), q.corners);
        list_.clear();
        list_.addQuad(q);
        target.render(list_, v);
        EXPECT_TRUE(pixelIs(target, 25, 25, c.screen[0]));
        EXPECT_TRUE(pixelIs(target, 75, 25, c.screen[1]));
        EXPECT_TRUE(pixelIs(target, 25, 75, c.screen[2]));
        EXPECT_TRUE(pixelIs(target, 75, 75, c.screen[3]));
    }
}

TEST_F(SurfaceRendererTest, TintAndOpacityModulateTheTexels) {
    Texture* t = quadrants();
    SurfaceRenderer target(100, 100);
    Viewport v = Viewport::showAll(target.getFrameSize(), Size(100, 100));
    // The white cell tinted yellow at half opacity over black, beside it tinted cyan: one run of
    // quads with one texture and two tints.
    list_.addQuad(quadOver(Rect(0, 0, 50, 100), t, Rect(8, 8, 8, 8), {255, 255, 0, 128}));
    list_.addQuad(quadOver(Rect(50, 0, 50, 100), t, Rect(8, 8, 8, 8), {0, 255, 255, 255}));
    target.render(list_, v);
    // White times yellow at opacity 128 over black gives 255 * 128 / 255 = 128 in red and green.
    // If one colour were used for the whole run, the right half would come out the same instead of
    // full cyan.
    EXPECT_TRUE(pixelIs(target, 25, 50, {128, 128, 0, 255}));
    EXPECT_TRUE(pixelIs(target, 75, 50, {0, 255, 255, 255}));
}

TEST_F(SurfaceRendererTest, SolidQuadsBlendByTheirOpacity) {
    Texture* t = quadrants();
    SurfaceRenderer target(100, 100);
    Viewport v = Viewport::showAll(target.getFrameSize(), Size(100, 100));
    list_.addQuad(quadOver(Rect(0, 0, 100, 100), t, Rect(8, 8, 8, 8)));  // white
    list_.addQuad(solid(Rect(0, 0, 100, 100), {0, 0, 0, 128}));          // half-dimmed
    list_.addQuad(solid(Rect(0, 0, 50, 50), {0, 0, 255, 0}));            // invisible
    target.render(list_, v);
    // Black at 128 over white leaves 255 * (255 - 128) / 255 = 127. The zero-alpha blue quad
    // covers the lower left of the screen, so the pixel at (25, 75) tests it and this one is the
    // control.
    EXPECT_TRUE(pixelIs(target, 25, 25, {127, 127, 127, 255}));
    EXPECT_TRUE(pixelIs(target, 25, 75, {127, 127, 127, 255}));
}

TEST_F(SurfaceRendererTest, ClipRectanglesCutQuadsUntilPopped) {
    SurfaceRenderer target(100, 100);
    Viewport v = Viewport::showAll(target.getFrameSize(), Size(100, 100));
    // Nested clips intersect: x 0 to 50 with y 50 to 100. Pixel (75, 25) would turn red if the
    // inner clip replaced the outer, and (25, 75) if the inner were ignored. The blue quad lies
    // outside both, so it shows only once both are popped.
    list_.pushClip(Rect(0, 0, 50, 100));
    list_.pushClip(Rect(0, 50, 100, 50));  // with the outer one: the top-left quarter
    list_.addQuad(solid(Rect(0, 0, 100, 100), kRed));
    list_.popClip();
    list_.popClip();
    list_.addQuad(solid(Rect(60, 0, 40, 40), kBlue));
    target.render(list_, v);
    EXPECT_TRUE(pixelIs(target, 25, 25, kRed));
    EXPECT_TRUE(pixelIs(target, 75, 25, kBlack));
    EXPECT_TRUE(pixelIs(target, 25, 75, kBlack));
    EXPECT_TRUE(pixelIs(target, 80, 80, kBlue));
}

TEST_F(SurfaceRendererTest, ReloadedTexturesAreUploadedAgain) {
    testsupport::writeSolidPng((dir_.path() / "bg.png").string(), 4, 4, kRed);
    FileUtils::getInstance().setContentRoot(dir_.str());
    Texture* t = TextureCache::getInstance().addImage("bg.png");
    SurfaceRenderer target(20, 20);
    Viewport v = Viewport::showAll(target.getFrameSize(), Size(20, 20));
    list_.addQuad(quadOver(Rect(0, 0, 20, 20), t, Rect(0, 0, 4, 4)));
    target.render(list_, v);
    EXPECT_TRUE(pixelIs(target, 10, 10, kRed));
    target.render(list_, v);
    // Drawing the same texture twice keeps one entry. The count is still 1 after the reload below,
    // so it tells how many textures are held, not how many uploads were made.
    EXPECT_EQ(target.uploadedTextureCount(), 1u);

    testsupport::writeSolidPng((dir_.path() / "bg.png").string(), 4, 4, kBlue);
    target.render(list_, v);
    EXPECT_TRUE(pixelIs(target, 10, 10, kRed));  // the file alone changes nothing on screen
    // The list is not rebuilt, so the reload has to refresh the same Texture object that the quad
    // points at, and the renderer has to notice that its contents changed.
    TextureCache::getInstance().reloadAllTextures();
    target.render(list_, v);
    EXPECT_TRUE(pixelIs(target, 10, 10, kBlue));
    EXPECT_EQ(target.uploadedTextureCount(), 1u);
}

TEST_F(SurfaceRendererTest, SavesPngAndJpegThatReadBack) {
    SurfaceRenderer target(64, 32);
    Viewport v = Viewport::showAll(target.getFrameSize(), Size(64, 32));
    list_.addQuad(solid(Rect(0, 0, 32, 32), kGreen));
    target.render(list_, v);
    const std::string png = (dir_.path() / "shot.png").string();
    const std::string jpg = (dir_.path() / "shot.jpg").string();
    ASSERT_TRUE(target.savePNG(png));
    ASSERT_TRUE(target.saveJPG(jpg, 90));
    for (const std::string& path : {png, jpg}) {
        SCOPED_TRACE(path);
        SDL_Surface* back = IMG_Load(path.c_str());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->w, 64);
        EXPECT_EQ(back->h, 32);
        // Loaders may return different pixel layouts for PNG and JPEG. RGBA32 fixes the byte order
        // as red, green, blue, alpha, so px[1] is green for both files.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
        // Row 16, column 8 lies in the green left half and column 56 in the unpainted right half.
        // Rows are stepped by pitch because they may be padded, and the tolerance of 8 allows for
        // JPEG loss.
        const auto* px = static_cast<const uint8_t*>(rgba->pixels) + 16 * rgba->pitch + 8 * 4;
        EXPECT_NEAR(px[1], 255, 8);
        EXPECT_NEAR(px[0], 0, 8);
        const auto* dark = static_cast<const uint8_t*>(rgba->pixels) + 16 * rgba->pitch + 56 * 4;
        EXPECT_NEAR(dark[1], 0, 8);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(back);
    }
    // Capture starts only after the successful saves, so the two messages counted are one from
    // each failed save.
    testsupport::LogCapture log;
    EXPECT_FALSE(target.savePNG((dir_.path() / "no/such/dir/shot.png").string()));
    EXPECT_FALSE(target.saveJPG((dir_.path() / "no/such/dir/shot.jpg").string()));
    EXPECT_EQ(log.count("cannot write"), 2u);
}

// What a render texture takes from its target: the frame as RGBA rows, the same pixels
// readPixel gives (a swapped channel or row shows), transparent black before any frame.
TEST_F(SurfaceRendererTest, TheOffscreenPictureIsTheFrameAsRgbaRows) {
    std::unique_ptr<OffscreenRenderer> target = OffscreenRenderer::create(24, 16);
    ASSERT_NE(target, nullptr);
    const Image before = target->readImage();
    EXPECT_EQ(before.width, 24);
    EXPECT_EQ(before.height, 16);
    // Exactly 24 * 16 * 4 = 1536 bytes are expected, so the rows are packed without padding.
    EXPECT_EQ(before.rgba, std::vector<uint8_t>(24 * 16 * 4, 0));

    list_.addQuad(solid(Rect(0, 8, 12, 8), Color4B{200, 100, 50, 255}));  // top left
    list_.addQuad(solid(Rect(12, 0, 12, 8), Color4B{20, 40, 250, 255}));  // bottom right
    target->render(list_, Viewport::showAll(Size(24, 16), Size(24, 16)));
    const Image frame = target->readImage();
    // readPixel is reached through the concrete class. The cast is unchecked and holds only while
    // create returns a SurfaceRenderer.
    const auto& pixels = static_cast<const SurfaceRenderer&>(*target);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(frame.pixel(x, y), pixels.readPixel(x, y)) << x << ", " << y;
    EXPECT_EQ(frame.pixel(2, 2), (Color4B{200, 100, 50, 255}));
    EXPECT_EQ(frame.pixel(20, 12), (Color4B{20, 40, 250, 255}));
    // After a render the uncovered area is opaque black, unlike the all-zero picture before it.
    EXPECT_EQ(frame.pixel(20, 2), kBlack);
}

// A small scene drawn headless into a frame of another aspect than its design: the picture is not
// blank and the letterbox bands are black.
TEST(Screenshot, ASmallSceneDrawsHeadlessWithBlackBands) {
    testsupport::SheetFixture sheet;
    Node* scene = Node::create();
    Sprite* board = Sprite::create("other.png");  // red 16 x 16
    // The board becomes 64 x 64 design units and fills the lower half of the 64 x 128 design.
    board->setScale(4);
    board->setPosition(32, 32);
    scene->addChild(board);
    Sprite* coin = Sprite::createWithSpriteFrameName("note.png");  // white
    coin->setPosition(32, 100);
    scene->addChild(coin);

    DrawList list;
    scene->visit(list, AffineTransform::identity());
    SurfaceRenderer target(128, 64);  // design 64 x 128 shown at half size, bands left and right
    target.render(list, Viewport::showAll(target.getFrameSize(), Size(64, 128)));
    ASSERT_TRUE(target.savePNG((sheet.dir().path() / "shot.png").string()));

    int lit = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            Color4B c = target.readPixel(x, y);
            bool black = c.r == 0 && c.g == 0 && c.b == 0;
            // The scale is 64 / 128 = 0.5, so the picture is 32 pixels wide and the bands are (128
            // - 32) / 2 = 48 each. Band pixels must be exactly black, with no tolerance.
            if (x < 48 || x >= 80) {
                ASSERT_TRUE(black) << "band pixel " << x << "," << y;
            } else if (!black) {
                ++lit;
            }
        }
    }
    // The board alone lights about 32 * 32 = 1024 pixels, above the limit of 682, so the note
    // needs its own check below.
    EXPECT_GT(lit, 32 * 64 / 3);
    Color4B red = target.readPixel(64, 48);  // the board, near the bottom
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    // The note's centre at design (32, 100) lands at x = 48 + 32 / 2 = 64 and y = (128 - 100) / 2
    // = 14.
    Color4B white = target.readPixel(64, 14);  // the note, higher up
    EXPECT_EQ(white.g, 255);
}

}  // namespace
