// One offscreen picture of a full farm-sized frame: a 640 x 1136 background and coin sprites from
// one sheet, drawn by the software renderer into a 720 x 1280 surface (what the simulator's
// screenshots and the render texture cost).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "SdlViews.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/res/Texture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

RefPtr<Texture> solidTexture(int w, int h, Uint32 rgba) {
    // RGBA32 is a byte order, so on a little-endian machine the fill value's top byte is alpha:
    // 0xc040d0ff is red 255, green 208, blue 64, alpha 192, a translucent coin.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, rgba);
    RefPtr<Texture> t = Texture::createWithImage(imageOfRgba(s));
    SDL_FreeSurface(s);
    return t;
}

void BM_SurfaceRender(benchmark::State& state) {
    const int coins = static_cast<int>(state.range(0));
    RefPtr<Texture> background = solidTexture(640, 1136, 0xff80c080);
    RefPtr<Texture> sheet = solidTexture(512, 512, 0xc040d0ff);
    RefPtr<Node> scene = Node::create();
    Sprite* bg = Sprite::createWithTexture(background.get());
    bg->setPosition(320, 568);
    scene->addChild(bg);
    for (int i = 0; i < coins; ++i) {
        // Cells lie 64 apart in an 8 x 8 grid that repeats after 64 coins: i = 13 takes column 5,
        // row 1, at (320, 64). The furthest cell ends at 448 + 48 = 496, inside the 512 sheet.
        Sprite* coin = Sprite::createWithTexture(
            sheet.get(),
            Rect(static_cast<float>(i % 8) * 64, static_cast<float>(i / 8 % 8) * 64, 48, 48));
        coin->setPosition(static_cast<float>(40 + (i * 37) % 560),
                          static_cast<float>(300 + (i * 53) % 500));
        scene->addChild(coin);
    }
    AutoreleasePool::getInstance().drain();
    SurfaceRenderer target(720, 1280);
    const Viewport viewport = Viewport::showAll(target.getFrameSize(), Size(640, 1136));
    DrawList list;
    for (auto _ : state) {
        // Without this, quads from earlier iterations would pile up and each pass would draw more.
        // It also leaves exactly the last frame's quads for the counter below.
        list.clear();
        scene->visit(list, AffineTransform::identity());
        target.render(list, viewport);
        benchmark::DoNotOptimize(target.readPixel(360, 640));
    }
    state.counters["quads"] = static_cast<double>(list.quads().size());
}

}  // namespace

// Zero coins times the background alone, the base to subtract from the other two.
BENCHMARK(BM_SurfaceRender)->Arg(0)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
