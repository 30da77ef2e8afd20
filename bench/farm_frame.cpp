// Each farm's whole frame at 720 x 1280 drawn by the engine's software renderer, raced in one
// run against the same quads as plain SDL copies and against a memset of the frame (the memory
// floor), at 0, 200 and 2,000 resting coins. Budgets, as ratios (an absolute time on a shared
// machine is noise): `vs_plain` = engine / plain ≤ 0.35 and `vs_memset` = engine / memset ≤ 30;
// `within` is 1 when both hold.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "HeadlessFarm.h"
#include "PlainDraw.h"
#include "engine/render/SurfaceRenderer.h"
#include "game/play/EdoGameScene.h"
#include "game/play/GameScene.h"
#include "game/play/ZGameScene.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr double kPlainBudget = 0.35;
constexpr double kMemsetBudget = 30;

template <class Scene>
void BM_FarmFrame(benchmark::State& state) {
    HeadlessFarm farm;
    if (!farm.launchWithCoins<Scene>(kWidth, kHeight, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the farm did not launch");
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    const engine::DrawList& list = director.getDrawList();
    const engine::Viewport& viewport = director.getViewport();
    engine::SurfaceRenderer target(kWidth, kHeight);
    PlainDraw plain(list, viewport, kWidth, kHeight);
    std::vector<uint32_t> floor(static_cast<size_t>(kWidth) * kHeight);
    int fill = 0;
    auto drawEngine = [&] { target.render(list, viewport); };
    auto drawPlain = [&] { plain.draw(); };
    auto drawFloor = [&] {
        std::memset(floor.data(), ++fill & 0xff, floor.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    };
    drawEngine();  // pictures made once, as on the first frame
    drawPlain();

    auto millisecondsOf = [](auto& draw) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    double engineMs = 0, plainMs = 0, floorMs = 0;
    int turn = 0;
    for (auto _ : state) {
        // Taking turns at going first, so that none always meets a warmer cache.
        switch (turn++ % 3) {
            case 0:
                engineMs += millisecondsOf(drawEngine);
                plainMs += millisecondsOf(drawPlain);
                floorMs += millisecondsOf(drawFloor);
                break;
            case 1:
                plainMs += millisecondsOf(drawPlain);
                floorMs += millisecondsOf(drawFloor);
                engineMs += millisecondsOf(drawEngine);
                break;
            default:
                floorMs += millisecondsOf(drawFloor);
                engineMs += millisecondsOf(drawEngine);
                plainMs += millisecondsOf(drawPlain);
                break;
        }
        benchmark::DoNotOptimize(target.readPixel(360, 640));
        benchmark::DoNotOptimize(floor[static_cast<size_t>(turn) % floor.size()]);
    }
    const double n = static_cast<double>(state.iterations());
    const double vsPlain = plainMs > 0 ? engineMs / plainMs : 0;
    const double vsMemset = floorMs > 0 ? engineMs / floorMs : 0;
    state.counters["engine_ms"] = engineMs / n;
    state.counters["plain_ms"] = plainMs / n;
    state.counters["memset_ms"] = floorMs / n;
    state.counters["vs_plain"] = vsPlain;
    state.counters["vs_memset"] = vsMemset;
    state.counters["within"] = vsPlain <= kPlainBudget && vsMemset <= kMemsetBudget ? 1 : 0;
    state.counters["quads"] = static_cast<double>(list.quads().size());
}

// The engine's draw alone, for profiling it.
template <class Scene>
void BM_FarmFrameEngineOnly(benchmark::State& state) {
    HeadlessFarm farm;
    if (!farm.launchWithCoins<Scene>(kWidth, kHeight, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the farm did not launch");
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    engine::SurfaceRenderer target(kWidth, kHeight);
    for (auto _ : state) {
        target.render(director.getDrawList(), director.getViewport());
        benchmark::DoNotOptimize(target.readPixel(360, 640));
    }
}

}  // namespace

BENCHMARK(BM_FarmFrame<GameScene>)->Arg(0)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarmFrame<ZGameScene>)->Arg(0)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarmFrame<EdoGameScene>)->Arg(0)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarmFrameEngineOnly<GameScene>)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
