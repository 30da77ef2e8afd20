#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/res/Texture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kCell = 24;

// Two cells side by side, each split into four coloured quarters, one of them half transparent,
// so that a mirror, a turn or a lost blend all change the picture.
SDL_Surface* quarteredSheet() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, 2 * kCell, kCell, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Color quarters[2][4] = {
        {{220, 30, 30, 255}, {30, 200, 40, 255}, {40, 50, 230, 128}, {240, 240, 240, 255}},
        {{250, 180, 20, 255}, {20, 200, 200, 128}, {160, 40, 180, 255}, {90, 90, 90, 255}},
    };
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < 2 * kCell; ++x) {
            const int local = x % kCell;
            const SDL_Color c =
                quarters[x / kCell][(y < kCell / 2 ? 0 : 2) + (local < kCell / 2 ? 0 : 1)];
            const Uint32 px = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &px, 4);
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
    {{40, 60}, 0, false, true, Color3B::white(), 255},
    {{62, 62}, 1, true, true, Color3B::white(), 255},
    {{25, 75}, 1, false, false, {255, 128, 0}, 160},
    {{70, 25}, 0, true, false, {0, 255, 255}, 255},
};

struct Screen {
    Size frame;
    Size design;
};

class SdlRendererTest : public ::testing::TestWithParam<Screen> {
protected:
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

// Sprites drawn by the engine come out exactly as the same rectangles copied with SDL's own
// SDL_RenderCopyF / SDL_RenderCopyExF, mirrored and tinted ones included.
TEST_P(SdlRendererTest, UprightSpritesMatchPlainCopies) {
    const Size frame = GetParam().frame;
    const Size design = GetParam().design;
    SDL_Surface* pixels = quarteredSheet();
    RefPtr<Texture> sheet = Texture::createWithSurface(pixels);

    SurfaceRenderer target(static_cast<int>(frame.width), static_cast<int>(frame.height));
    ASSERT_TRUE(target.isValid());
    const Viewport viewport = Viewport::showAll(frame, design);
    RefPtr<Node> root = Node::create();
    for (const Placed& p : kSprites) {
        Sprite* s = Sprite::createWithTexture(
            sheet.get(), Rect(static_cast<float>(p.cell * kCell), 0, kCell, kCell));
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
        const SDL_Rect source{p.cell * kCell, 0, kCell, kCell};
        const SDL_FRect dest{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
        const int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, p.tint.r, p.tint.g, p.tint.b);
        SDL_SetTextureAlphaMod(texture, p.opacity);
        SDL_RenderCopyExF(plain, texture, &source, &dest, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    SDL_RenderFlush(plain);

    const SDL_Surface* mine = target.getSurface();
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < mine->h; ++y) {
        for (int x = 0; x < mine->w; ++x) {
            Uint32 a = 0, b = 0;
            std::memcpy(&a, static_cast<const Uint8*>(mine->pixels) + y * mine->pitch + x * 4, 4);
            std::memcpy(
                &b, static_cast<const Uint8*>(plainPixels->pixels) + y * plainPixels->pitch + x * 4,
                4);
            if (a != b && differing++ == 0) {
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

// One design unit a pixel, and the phone frame whose scale of 1.125 puts edges between pixels.
INSTANTIATE_TEST_SUITE_P(Frames, SdlRendererTest,
                         ::testing::Values(Screen{Size(100, 100), Size(100, 100)},
                                           Screen{Size(720, 1280), Size(640, 1136)}));

}  // namespace
