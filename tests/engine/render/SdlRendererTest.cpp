#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/res/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PictureFixtures.h"

using namespace engine;

namespace {

constexpr int kCell = 24;
constexpr int kCells = 7;
// An odd width and cells one texel in: texel edges that are not exact in texture coordinates.
constexpr int kSheetWidth = kCells * kCell + 3;

int cellX(int cell) {
    return 1 + cell * kCell;
}

// A row of cells, each split into four coloured quarters, one of them half transparent, so that
// a mirror, a turn, a lost blend or a texel column from the neighbouring cell all show.
SDL_Surface* quarteredSheet() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, kCell, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    for (int cell = 0; cell < kCells; ++cell) {
        const auto shade = static_cast<Uint8>(cell * 30);
        const SDL_Color quarters[4] = {{220, shade, 30, 255},
                                       {30, 200, shade, 255},
                                       {shade, 50, 230, 128},
                                       {240, 240, static_cast<Uint8>(255 - shade), 255}};
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const SDL_Color c = quarters[(y < kCell / 2 ? 0 : 2) + (x < kCell / 2 ? 0 : 1)];
                const Uint32 px = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
                std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + (cellX(cell) + x) * 4,
                            &px, 4);
            }
        }
    }
    return s;
}

struct Placed {
    Vec2 position;
    int cell;
    bool flipX, flipY;
    Color3B tint;
    uint8_t opacity;
};

const Placed kSprites[] = {
    {{30, 40}, 0, false, false, Color3B::white(), 255},
    {{50, 45}, 1, true, false, Color3B::white(), 255},
    {{40, 60}, 2, false, true, Color3B::white(), 255},
    {{62, 62}, 3, true, true, Color3B::white(), 255},
    {{25, 75}, 4, false, false, {255, 128, 0}, 160},
    {{70, 25}, 5, true, false, {0, 255, 255}, 255},
    {{80, 80}, 6, false, false, Color3B::white(), 255},
    {{15, 15}, 6, true, false, Color3B::white(), 255},
    {{85, 50}, 5, false, false, Color3B::white(), 255},
    {{50, 85}, 3, false, true, Color3B::white(), 255},
};

struct Screen {
    const char* name;
    Size frame;
    Size design;
};

class SdlRendererTest : public ::testing::TestWithParam<Screen> {
protected:
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

// Sprites drawn by the engine come out as the same rectangles copied with SDL's own
// SDL_RenderCopyF / SDL_RenderCopyExF, mirrored and tinted ones included: the same texels in the
// same pixels, translucent ones blended within one unit a colour channel (pixman rounds the
// blend, SDL's blitter truncates it). Alpha is not compared: SDL lets a blended pixel's alpha sink
// below 255, the compositor keeps the frame opaque.
TEST_P(SdlRendererTest, UprightSpritesMatchPlainCopies) {
    const Size frame = GetParam().frame;
    const Size design = GetParam().design;
    SDL_Surface* pixels = quarteredSheet();
    RefPtr<Texture> sheet = Texture::createWithImage(testsupport::imageOf(pixels));

    SurfaceRenderer target(static_cast<int>(frame.width), static_cast<int>(frame.height));
    ASSERT_TRUE(target.isValid());
    const Viewport viewport = Viewport::showAll(frame, design);
    RefPtr<Node> root = Node::create();
    for (const Placed& p : kSprites) {
        Sprite* s = Sprite::createWithTexture(
            sheet.get(), Rect(static_cast<float>(cellX(p.cell)), 0, kCell, kCell));
        s->setPosition(p.position);
        s->setFlipX(p.flipX);
        s->setFlipY(p.flipY);
        s->setColor(p.tint);
        s->setOpacity(p.opacity);
        root->addChild(s);
    }
    DrawList list;
    root->visit(list, AffineTransform::identity());
    target.render(list, viewport);

    SDL_Surface* plainPixels = SDL_CreateRGBSurfaceWithFormat(
        0, target.getWidth(), target.getHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* plain = SDL_CreateSoftwareRenderer(plainPixels);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(plain, pixels);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(plain, 0, 0, 0, 255);
    SDL_RenderClear(plain);
    for (const Placed& p : kSprites) {
        const float half = kCell / 2.0f;
        const Vec2 tl = viewport.designToFrame(p.position + Vec2(-half, half));
        const Vec2 br = viewport.designToFrame(p.position + Vec2(half, -half));
        const SDL_Rect source{cellX(p.cell), 0, kCell, kCell};
        const SDL_FRect dest{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
        const int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, p.tint.r, p.tint.g, p.tint.b);
        SDL_SetTextureAlphaMod(texture, p.opacity);
        SDL_RenderCopyExF(plain, texture, &source, &dest, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    SDL_RenderFlush(plain);

    const FrameBuffer mine = target.frameBuffer();
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < mine.height; ++y) {
        for (int x = 0; x < mine.width; ++x) {
            Uint32 a = 0, b = 0;
            std::memcpy(&a, static_cast<const Uint8*>(mine.pixels) + y * mine.pitch + x * 4, 4);
            std::memcpy(
                &b, static_cast<const Uint8*>(plainPixels->pixels) + y * plainPixels->pitch + x * 4,
                4);
            int most = 0;
            for (int c = 0; c < 24; c += 8)
                most = std::max(most, std::abs(static_cast<int>((a >> c) & 0xff) -
                                               static_cast<int>((b >> c) & 0xff)));
            if (most > 1 && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ")";

    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(plain);
    SDL_FreeSurface(plainPixels);
    SDL_FreeSurface(pixels);
}

// Copies and triangles mix in one run of a texture: a tinted copy leaves nothing on the turned
// quad drawn after it, in its run or in the next frame.
TEST(SdlRendererTintTest, CopiesLeaveNoTintOnTurnedQuadsOfTheSameTexture) {
    SDL_Surface* pixels = quarteredSheet();
    RefPtr<Texture> sheet = Texture::createWithImage(testsupport::imageOf(pixels));
    SDL_FreeSurface(pixels);
    const Viewport viewport = Viewport::showAll(Size(100, 100), Size(100, 100));
    auto drawn = [&](std::initializer_list<Sprite*> sprites) {
        DrawList list;
        for (Sprite* s : sprites)
            s->visit(list, AffineTransform::identity());
        return list;
    };
    Sprite* tinted = Sprite::createWithTexture(sheet.get(), Rect(1, 0, kCell, kCell));
    tinted->setPosition(20, 20);
    tinted->setColor({255, 0, 0});
    tinted->setOpacity(100);
    Sprite* turned = Sprite::createWithTexture(sheet.get(), Rect(1, 0, kCell, kCell));
    turned->setPosition(60, 60);
    turned->setRotation(30);

    SurfaceRenderer alone(100, 100);
    alone.render(drawn({turned}), viewport);
    SurfaceRenderer mixed(100, 100);
    mixed.render(drawn({tinted, turned}), viewport);
    SurfaceRenderer later(100, 100);
    later.render(drawn({tinted}), viewport);
    later.render(drawn({turned}), viewport);
    for (int y = 40; y < 80; ++y) {
        for (int x = 40; x < 80; ++x) {
            ASSERT_EQ(mixed.readPixel(x, y), alone.readPixel(x, y)) << x << ", " << y;
            ASSERT_EQ(later.readPixel(x, y), alone.readPixel(x, y)) << x << ", " << y;
        }
    }
    AutoreleasePool::getInstance().drain();
}

// One design unit a pixel, and the phone frame whose scale of 1.125 puts edges between pixels.
INSTANTIATE_TEST_SUITE_P(Frames, SdlRendererTest,
                         ::testing::Values(Screen{"unit", Size(100, 100), Size(100, 100)},
                                           Screen{"phone", Size(720, 1280), Size(640, 1136)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
