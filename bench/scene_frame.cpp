// One headless frame of a busy scene: 10,000 sprites, each running a repeated move, stepped
// through the director (timers, actions) and walked into the draw list with no renderer; beside
// it the same field as one plain array, the floor for that work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "DrawRace.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/res/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

void buildField(int sprites) {
    Director& director = Director::getInstance();
    director.reset();
    director.setFrameSize(Size(720, 1280));
    director.setDesignResolutionSize(640, 1136);
    RefPtr<Texture> texture = Texture::create();
    Scene* scene = Scene::create();
    Layer* field = Layer::create();
    scene->addChild(field);
    for (int i = 0; i < sprites; ++i) {
        Sprite* coin = Sprite::createWithTexture(texture.get());
        coin->setPosition(Vec2(static_cast<float>(i % 640), static_cast<float>(i % 1136)));
        field->addChild(coin, -(i % 1136));
        auto* move = MoveBy::create(0.8f + static_cast<float>(i % 7) * 0.1f, Vec2(12, 5));
        coin->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
    }
    director.runWithScene(scene);
    director.mainLoop(1.0f / 60);  // settle creation garbage
}

void BM_SceneFrame(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    buildField(sprites);
    Director& director = Director::getInstance();
    for (auto _ : state) {
        director.mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(director.getDrawList().quads().data());
    }
    state.counters["quads"] = static_cast<double>(director.getDrawList().quads().size());
    director.reset();
}

// The same field as one array of plain values, moved and turned into quads in one loop: what a
// contiguous path for many identical sprites would cost, as a yardstick for BM_SceneFrame.
class ContiguousField {
public:
    explicit ContiguousField(int sprites) : texture_(Texture::create()) {
        for (int i = 0; i < sprites; ++i) {
            coins_.push_back(Coin{Vec2(static_cast<float>(i % 640), static_cast<float>(i % 1136)),
                                  Vec2(12, 5), 0.8 + (i % 7) * 0.1, 0});
        }
    }

    const DrawList& frame() {
        const float dt = 1.0f / 60;
        list_.clear();
        for (Coin& c : coins_) {
            // There and back again, as the repeated move and its reverse.
            c.elapsed = std::fmod(c.elapsed + dt, 2 * c.duration);
            const double t =
                c.elapsed < c.duration ? c.elapsed / c.duration : 2 - c.elapsed / c.duration;
            const Vec2 p = c.start + c.delta * static_cast<float>(t);
            DrawQuad quad;
            quad.texture = texture_.get();
            quad.source = Rect(0, 0, 2, 2);
            quad.corners[0] = p + Vec2(-1, -1);
            quad.corners[1] = p + Vec2(1, -1);
            quad.corners[2] = p + Vec2(1, 1);
            quad.corners[3] = p + Vec2(-1, 1);
            quad.color = Color4B{255, 255, 255, 255};
            list_.addQuad(quad);
        }
        return list_;
    }
    const DrawList& list() const { return list_; }

private:
    struct Coin {
        Vec2 start;
        Vec2 delta;
        double duration;
        double elapsed;
    };
    std::vector<Coin> coins_;
    RefPtr<Texture> texture_;
    DrawList list_;
};

void BM_ContiguousField(benchmark::State& state) {
    ContiguousField field(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(field.frame().quads().data());
    state.counters["quads"] = static_cast<double>(field.frame().quads().size());
}

// Both in one run, taking turns at going first: `ratio` is the engine's frame over the plain
// loop's (budget 8, and the engine's frame within 1.0 ms, at 10,000 sprites; 1,000 and 50,000 show
// how it scales out of and beyond the caches).
void BM_SceneFrameAgainstPlainLoop(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    buildField(sprites);
    ContiguousField plain(sprites);
    Director& director = Director::getInstance();
    raceDraws(
        state, [&] { director.mainLoop(1.0f / 60); }, [&] { plain.frame(); },
        [&] {
            benchmark::DoNotOptimize(director.getDrawList().quads().data());
            benchmark::DoNotOptimize(plain.list().quads().data());
        });
    director.reset();
}

}  // namespace

BENCHMARK(BM_SceneFrame)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContiguousField)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrameAgainstPlainLoop)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
