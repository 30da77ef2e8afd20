/*
 * Writes pictures with the PNG and JPEG encoders, reads them back through the platform's decoder,
 * and checks text drawn by the font rasteriser. A picture of four coloured cells is the common
 * input: PNG must return it byte for byte, JPEG only nearly. The failure tests demand a false
 * result with a reason for each bad file, bad picture or bad path, and a failed decode must leave
 * the size of the caller's picture as it was.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/res/FontRasteriser.h"
#include "engine/res/ImageDecoder.h"
#include "engine/res/ImageEncoder.h"
#include "tests/support/PictureFixtures.h"

using namespace engine;
using testsupport::TempDir;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kClearish{10, 200, 30, 77};  // straight alpha: the colour is kept as it is

// 2 x 2 cells of 4 pixels: the byte order, the row order and straight alpha all show.
Image cells() {
    Image image(8, 8);
    const Color4B colours[4] = {kRed, kGreen, kBlue, kClearish};
    // Integer division picks the cell: (6, 1) gives 0 * 2 + 1, green; (1, 6) gives 1 * 2 + 0,
    // blue; (6, 6) gives 3, the half-clear one.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, colours[(y / 4) * 2 + x / 4]);
    return image;
}

// The bound is inclusive and holds for each channel on its own: with a tolerance of 40, a red of
// 215 is near 255 and 214 is not.
bool near(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

class ImageCodecTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir_.path() / name).string(); }
    TempDir dir_;
};

TEST_F(ImageCodecTest, PngRoundTripsExactlyAndOtherFormatsDecodeThroughTheFallback) {
    const Image picture = cells();
    std::string why;
    ASSERT_TRUE(encodePNG(picture, path("cells.png"), &why)) << why;
    ASSERT_TRUE(encodeJPG(picture, path("cells.jpg"), 95, &why)) << why;
    // This surface has no alpha channel, so the decoder has to supply 255 for the picture to equal
    // kBlue, at four bytes a pixel.
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(bmp, nullptr, SDL_MapRGB(bmp->format, 0, 0, 255));
    ASSERT_EQ(SDL_SaveBMP(bmp, path("blue.bmp").c_str()), 0);
    SDL_FreeSurface(bmp);

    ImageDecoder& decoder = ImageDecoder::platform();
    Image png;
    ASSERT_TRUE(decoder.decode(path("cells.png"), &png, &why)) << why;
    EXPECT_EQ(png.width, 8);
    EXPECT_EQ(png.height, 8);
    // Equal bytes also prove that the half-clear cell was not premultiplied by its alpha on the
    // way out or back.
    EXPECT_EQ(png.rgba, picture.rgba);
    int w = 0, h = 0;
    ASSERT_TRUE(decoder.readSize(path("cells.png"), &w, &h, &why));
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);

    Image jpg;
    ASSERT_TRUE(decoder.decode(path("cells.jpg"), &jpg, &why)) << why;
    // JPEG is lossy and blurs across edges, so the samples lie inside their cells, away from the
    // border between columns and rows 3 and 4, and get a wide tolerance.
    EXPECT_TRUE(near(jpg.pixel(1, 1), kRed, 40));
    EXPECT_TRUE(near(jpg.pixel(6, 1), kGreen, 40));
    EXPECT_TRUE(near(jpg.pixel(1, 6), kBlue, 40));
    EXPECT_EQ(jpg.pixel(6, 6).a, 255);  // JPEG keeps no alpha
    Image blue;
    ASSERT_TRUE(decoder.decode(path("blue.bmp"), &blue, &why)) << why;
    EXPECT_EQ(blue.rgba.size(), 8u * 8u * 4u);
    EXPECT_EQ(blue.pixel(3, 3), kBlue);
    // Only a PNG is sized from its header; the others are decoded when they are loaded.
    EXPECT_FALSE(decoder.readSize(path("blue.bmp"), &w, &h, &why));
}

TEST_F(ImageCodecTest, UnreadablePicturesAnswerFalseWithAReasonAndLeaveThePictureAlone) {
    // A real PNG is read back as bytes, so that the cut cases below begin with valid data and fail
    // only where it stops.
    std::string png;
    {
        std::string why;
        ASSERT_TRUE(encodePNG(cells(), path("whole.png"), &why));
        std::ifstream in(path("whole.png"), std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first 33 bytes of a PNG are its 8-byte signature and the 25-byte IHDR chunk, so
    // header_only.png has a readable size but no pixel data.
    const Case cases[] = {
        {"empty.png", ""},
        {"text.png", "this is not a picture"},
        {"header_only.png", png.substr(0, 33)},
        {"cut.png", png.substr(0, png.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir_.write(c.name, c.bytes);
        // Starts at 2 x 3, 24 bytes, so a decoder that cleared or resized the picture before
        // failing would be noticed.
        Image out(2, 3);
        std::string why;
        EXPECT_FALSE(ImageDecoder::platform().decode(file, &out, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(out.width, 2);
        EXPECT_EQ(out.rgba.size(), 2u * 3u * 4u);
    }
    Image out;
    std::string why;
    EXPECT_FALSE(ImageDecoder::platform().decode(path("missing.png"), &out, &why));
    EXPECT_FALSE(why.empty());
    int w = 0, h = 0;
    why.clear();
    EXPECT_FALSE(ImageDecoder::platform().readSize(path("missing.png"), &w, &h, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(ImageCodecTest, NothingToWriteOrNowhereToWriteItIsRefusedWithAReason) {
    // A 4 x 4 picture needs 64 bytes; with 7, an encoder that trusted width and height would read
    // past the end of the buffer.
    const Image broken = [] {
        Image image(4, 4);
        image.rgba.resize(7);  // bytes that do not match the size
        return image;
    }();
    struct Case {
        const char* what;
        Image image;
        std::string file;
    };
    const Case cases[] = {
        {"no pixels", Image(), path("none.png")},
        {"short bytes", broken, path("short.png")},
        {"no such folder", cells(), path("no/such/dir/shot.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(encodePNG(c.image, c.file, &why));
        EXPECT_FALSE(why.empty());
        why.clear();
        EXPECT_FALSE(encodeJPG(c.image, c.file + ".jpg", 90, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(FontRasteriser, DrawsWhiteCoverageTheSizeItMeasures) {
    FontRasteriser& fonts = FontRasteriser::platform();
    Image text;
    std::string why;
    ASSERT_TRUE(fonts.rasterise("Plumvale", "Arial", 24, &text, &why)) << why;
    int width = 0, spacing = 0;
    ASSERT_TRUE(fonts.measure("Plumvale", "Arial", 24, &width, &spacing));
    EXPECT_EQ(text.width, width);
    EXPECT_GT(text.height, 20);
    // Lines placed one spacing apart must not overlap, so the spacing is at least the height of
    // the drawn line.
    EXPECT_GE(spacing, text.height);
    // Fatal, because the loops below read every pixel by width and height and depend on the buffer
    // being that large.
    ASSERT_EQ(text.rgba.size(), text.stride() * static_cast<size_t>(text.height));
    int covered = 0, clear = 0;
    for (int y = 0; y < text.height; ++y) {
        for (int x = 0; x < text.width; ++x) {
            const Color4B c = text.pixel(x, y);
            if (c.a == 0) {
                ++clear;
                continue;
            }
            ++covered;
            ASSERT_EQ(c.r, 255) << x << ", " << y;  // white glyphs: the node's colour tints them
            ASSERT_EQ(c.g, 255) << x << ", " << y;
            ASSERT_EQ(c.b, 255) << x << ", " << y;
        }
    }
    EXPECT_GT(covered, 50);
    // More clear than covered pixels shows glyphs on a transparent ground and not a filled box.
    // Partly covered edge pixels count as covered.
    EXPECT_GT(clear, covered);

    // Starts with pixels in it, so the zero width and empty bytes below prove that drawing an
    // empty string replaces the old picture.
    Image empty(3, 3);
    ASSERT_TRUE(fonts.rasterise("", "Arial", 24, &empty, &why));
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, text.height);  // an empty line keeps the line's height
    EXPECT_TRUE(empty.rgba.empty());
}

}  // namespace
