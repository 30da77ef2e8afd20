// One frame of the Japan farm scene with every layer and 2,000 resting coins on the field:
//  - BM_JapanSceneFrame: the update and draw-list walk of Director::mainLoop with no renderer
//    (budget 1 ms);
//  - BM_JapanSceneDraw: the software draw of that frame beside the same pictures drawn with
//    plain SDL_RenderCopyF / SDL_RenderCopyExF calls in the same run; `ratio` is engine time over
//    plain time (budget 1.2).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "DrawRace.h"
#include "HeadlessFarm.h"
#include "PlainDraw.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/res/Texture.h"
#include "engine/scene/SpriteBatch.h"
#include "game/play/FarmScene.h"
#include "game/play/GameScene.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kCoins = 2000;

// The Japan farm, online, with every factory type owned and kCoins resting coins of the nine
// yen denominations.
GameScene* japanWithCoins(HeadlessFarm& farm) {
    farm.launch(kWidth, kHeight);
    FarmCore* core = FarmCore::sharedFarmCore();
    core->online();
    core->getElapsedDidFinishLaunching(1'500'000'000, FarmCore::JAPAN);
    auto* scene = dynamic_cast<GameScene*>(FarmScene::running());
    scene->getOfflineLayer()->online();
    scene->getTouchLayer()->touchOn();
    // Put down at random points as the field places resting coins, but not counted: counted,
    // the field would merge them into a few large ones.
    CoinLayer* field = scene->getCoinLayer();
    for (int i = 0; i < kCoins; ++i) {
        Money* coin = field->createYenSprite(static_cast<COIN_TYPE>(i % 9), true);
        const engine::Vec2 point = field->createTouchDownPoint();
        coin->setPosition(point);
        field->getCoinBatch()->addChild(coin, CoinLayer::createTouchDownZOrder(coin, point));
        coin->statusStop();
    }
    engine::Director::getInstance().mainLoop(1.0f / 60);
    return scene;
}

void BM_JapanSceneFrame(benchmark::State& state) {
    HeadlessFarm farm;
    GameScene* scene = japanWithCoins(farm);
    engine::Director& director = engine::Director::getInstance();
    for (auto _ : state) {
        director.mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(director.getDrawList().quads().size());
    }
    state.counters["coins"] =
        static_cast<double>(scene->getCoinLayer()->getCoinBatch()->getChildrenCount());
    state.counters["quads"] = static_cast<double>(director.getDrawList().quads().size());
}

void BM_JapanSceneDraw(benchmark::State& state) {
    HeadlessFarm farm;
    japanWithCoins(farm);
    engine::Director& director = engine::Director::getInstance();
    const engine::DrawList& list = director.getDrawList();
    const engine::Viewport& viewport = director.getViewport();
    engine::SurfaceRenderer target(kWidth, kHeight);
    PlainDraw plain(list, viewport, kWidth, kHeight);
    auto drawEngine = [&] { target.render(list, viewport); };
    auto drawPlain = [&] { plain.draw(); };
    drawEngine();
    drawPlain();

    raceDraws(state, drawEngine, drawPlain,
              [&] { benchmark::DoNotOptimize(target.readPixel(360, 640)); });
    state.counters["quads"] = static_cast<double>(plain.copies());
}

}  // namespace

BENCHMARK(BM_JapanSceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JapanSceneDraw)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
