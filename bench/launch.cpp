// Headless launch to the first drawn frame with the full placeholder pack: the renderer-init
// entry point (design size, sounds, the four sheets, the 179 preloaded pictures, the farm core,
// the Japan scene with every layer) and one frame drawn by the offscreen renderer at 720 x 1280.
// Pictures are measured at the launch and decoded when first drawn, so the frame decodes only
// what it shows. Budget: 100 ms on one core (pin it with taskset).
#include <benchmark/benchmark.h>

#include "HeadlessFarm.h"
#include "engine/render/SurfaceRenderer.h"
#include "game/app/LaunchContent.h"

namespace {

void BM_LaunchToFirstFrame(benchmark::State& state) {
    HeadlessFarm farm;
    engine::SurfaceRenderer target(720, 1280);
    engine::Director& director = engine::Director::getInstance();
    for (auto _ : state) {
        farm.launch(720, 1280);
        director.setRenderer(&target);
        director.mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(target.readPixel(360, 640));
        state.PauseTiming();
        director.setRenderer(nullptr);
        farm.quit();
        state.ResumeTiming();
    }
}

// The launch's picture preloads alone (the four sheets and the 179 pictures).
void BM_LaunchPreloads(benchmark::State& state) {
    HeadlessFarm farm;
    engine::FileUtils::getInstance().setSearchPaths({"images", "images/hd", "sounds"});
    const auto pictures = LaunchContent::preloadedPictures();
    const std::vector<std::string> names(pictures.begin(), pictures.end());
    for (auto _ : state) {
        for (const LaunchSheet& sheet : LaunchContent::sheets())
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.plist,
                                                                            sheet.texture);
        engine::TextureCache::getInstance().addImages(names);
        state.PauseTiming();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAll();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_LaunchPreloads)->Unit(benchmark::kMillisecond)->MinTime(3.0)->MeasureProcessCPUTime();
BENCHMARK(BM_LaunchToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime();
BENCHMARK_MAIN();
