// The software draw of a coin field: N coin-sized sprites from one sheet (a quarter of them
// mirrored, some upside down) drawn by the engine's offscreen renderer into a 720 x 1280 surface,
// beside the same rectangles drawn with plain SDL_RenderCopyF / SDL_RenderCopyExF calls in the same
// run. The counter `ratio` is engine time over plain time (budget: 1.2); `same` is 1 when both
// pictures agree pixel for pixel.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "DrawRace.h"
#include "SdlViews.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/res/Texture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kCell = 48;
constexpr int kSheet = 500;  // not a power of two: texel edges inexact in texture coordinates

// A sheet of discs, each cell in its own colour with a lighter left half (so a mirror shows)
// and clear corners (so the copies blend).
SDL_Surface* coinSheet() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSheet, kSheet, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0);
    const int cells = kSheet / kCell;
    for (int cy = 0; cy < cells; ++cy) {
        for (int cx = 0; cx < cells; ++cx) {
            const auto r = static_cast<Uint8>(80 + cx * 15);
            const auto g = static_cast<Uint8>(60 + cy * 17);
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    const int dx = 2 * x + 1 - kCell, dy = 2 * y + 1 - kCell;
                    if (dx * dx + dy * dy > kCell * kCell)
                        continue;
                    const Uint8 light = x < kCell / 2 ? 60 : 0;
                    const Uint32 px = SDL_MapRGBA(s->format, static_cast<Uint8>(r + light), g,
                                                  static_cast<Uint8>(40 + light), 255);
                    auto* row = static_cast<Uint8*>(s->pixels) + (cy * kCell + y) * s->pitch;
                    std::memcpy(row + (cx * kCell + x) * 4, &px, 4);
                }
            }
        }
    }
    return s;
}

struct Coin {
    SDL_Rect source;
    SDL_FRect frame;  // where the engine puts it, in frame pixels
    int flip;
};

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}

void BM_SpriteDraw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SDL_Surface* sheetPixels = coinSheet();
    RefPtr<Texture> sheet = Texture::createWithImage(imageOfRgba(sheetPixels));

    // The engine's side: a field of sprites walked once into a draw list.
    SurfaceRenderer target(720, 1280);
    const Viewport viewport = Viewport::showAll(target.getFrameSize(), Size(640, 1136));
    RefPtr<Node> field = Node::create();
    std::vector<Coin> coins;
    const int cells = kSheet / kCell;
    for (int i = 0; i < count; ++i) {
        const Rect cell(static_cast<float>(i % cells * kCell),
                        static_cast<float>(i / cells % cells * kCell), kCell, kCell);
        Sprite* sprite = Sprite::createWithTexture(sheet.get(), cell);
        sprite->setPosition(static_cast<float>(40 + (i * 37) % 560),
                            static_cast<float>(300 + (i * 53) % 500));
        sprite->setFlipX(i % 4 == 1);
        sprite->setFlipY(i % 7 == 3);
        field->addChild(sprite);
        const Vec2 half(kCell / 2.0f, kCell / 2.0f);
        const Vec2 topLeft = viewport.designToFrame(sprite->getPosition() + Vec2(-half.x, half.y));
        const Vec2 bottomRight =
            viewport.designToFrame(sprite->getPosition() + Vec2(half.x, -half.y));
        coins.push_back(
            Coin{{static_cast<int>(cell.getMinX()), static_cast<int>(cell.getMinY()), kCell, kCell},
                 {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
                 (sprite->isFlipX() ? SDL_FLIP_HORIZONTAL : 0) |
                     (sprite->isFlipY() ? SDL_FLIP_VERTICAL : 0)});
    }
    AutoreleasePool::getInstance().drain();
    DrawList list;
    field->visit(list, AffineTransform::identity());

    // The plain side: the same rectangles copied one by one into a surface of the same size.
    SDL_Surface* plainSurface =
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* plain = SDL_CreateSoftwareRenderer(plainSurface);
    SDL_Texture* plainSheet = SDL_CreateTextureFromSurface(plain, sheetPixels);
    SDL_SetTextureBlendMode(plainSheet, SDL_BLENDMODE_BLEND);
    auto drawPlain = [&] {
        SDL_SetRenderDrawColor(plain, 0, 0, 0, 255);
        SDL_RenderClear(plain);
        for (const Coin& c : coins) {
            if (c.flip)
                SDL_RenderCopyExF(plain, plainSheet, &c.source, &c.frame, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(c.flip));
            else
                SDL_RenderCopyF(plain, plainSheet, &c.source, &c.frame);
        }
        SDL_RenderFlush(plain);
    };
    auto drawEngine = [&] { target.render(list, viewport); };

    drawEngine();
    drawPlain();
    SDL_Surface* mine = sdlViewOf(target.frameBuffer());
    const bool same = samePixels(mine, plainSurface);
    SDL_FreeSurface(mine);

    raceDraws(state, drawEngine, drawPlain,
              [&] { benchmark::DoNotOptimize(target.readPixel(360, 640)); });
    state.counters["same"] = same ? 1 : 0;

    SDL_DestroyTexture(plainSheet);
    SDL_DestroyRenderer(plain);
    SDL_FreeSurface(plainSurface);
    SDL_FreeSurface(sheetPixels);
}

}  // namespace

BENCHMARK(BM_SpriteDraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
