// One headless frame of a busy scene: 10,000 sprites, each running a repeated move, stepped
// through the director (timers, actions) and walked into the draw list with no renderer.
#include <benchmark/benchmark.h>

#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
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

}  // namespace

BENCHMARK(BM_SceneFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
