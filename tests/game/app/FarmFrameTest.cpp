// Every farm's frame drawn by the compositor beside SDL's own software renderer, which drew every
// frame before it, with and without coins, at one design unit a pixel, at the phone's 1.125 and
// shrunk to 0.75: the same texels in the same pixels. Only translucent texels differ, by a unit
// a layer at most: pixman rounds a blend where SDL's blitter truncates it, and SDL lets a
// blended pixel's alpha sink below 255 and then darkens what lies under the next layer there
// (alpha is not compared: the compositor keeps the frame opaque).
// Four units bound a pile of coins' edges; a picture out of place differs by far more.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "bench/HeadlessFarm.h"
#include "engine/render/SdlSurfaceRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "game/play/EdoGameScene.h"
#include "game/play/GameScene.h"
#include "game/play/ZGameScene.h"

namespace {

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{640, 1136}, {720, 1280}, {480, 852}};
constexpr int kMostApart = 4;

struct Difference {
    int pixels = 0;  // pixels that differ at all
    int most = 0;    // the largest difference of one channel
    int firstX = -1, firstY = -1;
};

Difference differenceOf(const SDL_Surface* a, const SDL_Surface* b) {
    Difference d;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0)
            continue;
        for (int x = 0; x < a->w; ++x) {
            int most = 0;
            for (int c = 0; c < 3; ++c)  // blue, green, red: the frame is opaque
                most = std::max(most, std::abs(ra[x * 4 + c] - rb[x * 4 + c]));
            if (most == 0)
                continue;
            if (d.pixels++ == 0) {
                d.firstX = x;
                d.firstY = y;
            }
            d.most = std::max(d.most, most);
        }
    }
    return d;
}

template <class Scene>
void expectFramesAsBefore(int coins) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(testing::Message()
                     << screen.width << " x " << screen.height << ", " << coins << " coins");
        HeadlessFarm farm;
        ASSERT_NE(farm.launchWithCoins<Scene>(screen.width, screen.height, coins), nullptr);
        const engine::DrawList& list = engine::Director::getInstance().getDrawList();
        const engine::Viewport& viewport = engine::Director::getInstance().getViewport();
        ASSERT_GT(list.quads().size(), 10u);

        engine::SurfaceRenderer compositor(screen.width, screen.height);
        compositor.render(list, viewport);
        SDL_Surface* before = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        {
            engine::SdlSurfaceRenderer sdl(
                engine::FrameBuffer{before->pixels, before->w, before->h, before->pitch});
            ASSERT_TRUE(sdl.isValid());
            sdl.render(list, viewport);
        }
        const engine::FrameBuffer drawn = compositor.frameBuffer();
        SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormatFrom(
            drawn.pixels, drawn.width, drawn.height, 32, drawn.pitch, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(mine, nullptr);
        const Difference d = differenceOf(mine, before);
        SDL_FreeSurface(mine);
        EXPECT_LE(d.most, kMostApart)
            << d.pixels << " pixels differ, the first at (" << d.firstX << ", " << d.firstY << ")";
        std::printf("%d x %d, %d coins: %d pixels differ, by at most %d\n", screen.width,
                    screen.height, coins, d.pixels, d.most);
        SDL_FreeSurface(before);
    }
}

TEST(FarmFrameTest, JapanDrawsAsBefore) {
    expectFramesAsBefore<GameScene>(0);
    expectFramesAsBefore<GameScene>(300);
}

TEST(FarmFrameTest, ZimbabweDrawsAsBefore) {
    expectFramesAsBefore<ZGameScene>(0);
    expectFramesAsBefore<ZGameScene>(300);
}

TEST(FarmFrameTest, EdoDrawsAsBefore) {
    expectFramesAsBefore<EdoGameScene>(0);
    expectFramesAsBefore<EdoGameScene>(300);
}

}  // namespace
