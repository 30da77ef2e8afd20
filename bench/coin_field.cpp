// The coin fields at their heaviest: a production tick with every factory line bought, the
// rebuild after the longest absence, a touch over a crowded field and its frame, and the
// software draw of a crowded field beside plain SDL_RenderCopy calls of the same sprites.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "SdlViews.h"
#include "TempStore.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "game/economy/MoneyMath.h"
#include "game/play/CoinLayer.h"
#include "game/play/EdoCoinLayer.h"
#include "game/play/ZCoinLayer.h"
#include "game/store/BackupFileManager.h"
#include "game/util/RandomSource.h"
#include "game/util/WindowUtility.h"

using engine::Director;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLongestAbsence = 2592000;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Silent : CoinLayerDelegate, ZCoinLayerDelegate, EdoCoinLayerDelegate {
    void earned(long long) override {}
    void earnedAtlas(long long) override {}
    void changedFactory() override {}
    void touchedLuckyMachine() override {}
    void touchedLuckyMachineError() override {}
} silent;

// A fresh record store in a temp dir, the placeholder pack, a 640 x 1136 design and a running
// scene, for the whole program.
class World {
public:
    World() {
        auto& files = engine::FileUtils::getInstance();
        files.setContentRoot(PLUMVALE_CONTENT_DIR);
        files.setSearchPaths({"images", "images/hd", "sounds"});
        for (const char* sheet : {"sheet_coin.plist", "sheet_z_coin.plist", "sheet_edo_coin.plist",
                                  "sheet_lukeylot.plist"}) {
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        }
        WindowUtility::calculateDisplayScale(640, 1136);
        RandomSource::shared().seed(11);
    }

private:
    TempStore store_;
};

void useWorld() {
    static World world;
}

// A running scene holding a new field of the farm.
template <class Field>
Field* newField() {
    useWorld();
    Director& director = Director::getInstance();
    director.reset();
    director.setDesignResolutionSize(640, 1136);
    // The recording engine keeps what it plays: replaced per benchmark, it stays small.
    engine::AudioEngine::setShared(std::make_unique<engine::RecordingAudioEngine>());
    engine::Scene* scene = engine::Scene::create();
    Field* field = Field::create(&silent);
    scene->addChild(field);
    director.runWithScene(scene);
    director.mainLoop(kFrame);
    return field;
}

// Every line of every factory, or of all but the last.
template <class Field>
void buyEveryLine(Field* field, bool lastToo = true) {
    auto* manager = field->rentalFactoryManager();
    using Type = typename Field::Manager::FactoryType;
    const int types = Field::Manager::kFactoryTypes - (lastToo ? 0 : 1);
    for (int t = 0; t < types; ++t) {
        auto type = static_cast<Type>(t);
        while (manager->checkLine(type) < manager->checkMaxLine(type))
            manager->buy(type);
    }
}

template <class Field>
FarmCore::FARM_TYPE farmOf() {
    if constexpr (std::is_same_v<Field, CoinLayer>)
        return FarmCore::JAPAN;
    else if constexpr (std::is_same_v<Field, ZCoinLayer>)
        return FarmCore::ZIMBABWE;
    else
        return FarmCore::EDO;
}

// One tick with every line bought: change-making, the coins' sprites and their throws. The
// flight and the merges that follow run untimed, then the field is emptied again.
template <class Field>
void BM_ProductionTick(benchmark::State& state) {
    Field* field = newField<Field>();
    buyEveryLine(field);
    if (!BackupFileManager::backupGameFieldDropTotalValue(0, farmOf<Field>()))
        std::abort();
    size_t coins = 0;
    for (auto _ : state) {
        // The tick's own CPU time: this thread's, so a busy machine does not inflate it.
        const double start = threadSeconds();
        field->oneSecondTimer();
        state.SetIterationTime(threadSeconds() - start);
        coins = field->getCoinBatch()->getChildrenCount();
        for (int i = 0; i < 90; ++i)
            Director::getInstance().mainLoop(kFrame);
        field->cleanCoinFeild(0);
        engine::AutoreleasePool::getInstance().drain();
    }
    state.counters["coins"] = static_cast<double>(coins);
    state.counters["income"] =
        static_cast<double>(field->rentalFactoryManager()->onceMakeMoneyAllFactory());
    Director::getInstance().reset();
}

// The same tick followed by every frame until the last coin has landed and merged (1.5 s).
template <class Field>
void BM_ProductionTickToRest(benchmark::State& state) {
    Field* field = newField<Field>();
    buyEveryLine(field);
    if (!BackupFileManager::backupGameFieldDropTotalValue(0, farmOf<Field>()))
        std::abort();
    for (auto _ : state) {
        field->oneSecondTimer();
        for (int i = 0; i < 90; ++i)
            Director::getInstance().mainLoop(kFrame);
        state.PauseTiming();
        field->cleanCoinFeild(0);
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
    Director::getInstance().reset();
}

// The rebuild after the longest absence with every line bought: the field comes out at its cap.
// range(0): 1 with every factory owned, 0 with the last one missing (Japan's two caps).
template <class Field>
void BM_CleanCoinFeildLongestAbsence(benchmark::State& state) {
    Field* field = newField<Field>();
    buyEveryLine(field, state.range(0) == 1);
    if (!BackupFileManager::backupGameFieldDropTotalValue(MoneyMath::kJapanCap, farmOf<Field>()))
        std::abort();
    size_t coins = 0;
    for (auto _ : state) {
        field->cleanCoinFeild(kLongestAbsence);
        state.PauseTiming();
        coins = field->getCoinBatch()->getChildrenCount();
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
    state.counters["coins"] = static_cast<double>(coins);
    state.counters["value"] = static_cast<double>(field->getCoinCounter()->fieldValue());
    Director::getInstance().reset();
}

// A field of `count` resting oban (they never merge), spread over the drop area.
EdoCoinLayer* crowdedField(int count) {
    EdoCoinLayer* field = newField<EdoCoinLayer>();
    for (int i = 0; i < count; ++i)
        field->makedNotAnimation(EDO_OOBAN);
    engine::AutoreleasePool::getInstance().drain();
    return field;
}

// A touch where no coin lies: the scan visits every coin.
void BM_TouchScan(benchmark::State& state) {
    EdoCoinLayer* field = crowdedField(static_cast<int>(state.range(0)));
    for (auto _ : state)
        field->touch(engine::Vec2(-100, -100));
    state.counters["coins"] = static_cast<double>(field->getCoinBatch()->getChildrenCount());
    Director::getInstance().reset();
}

// One headless frame of the crowded field: timers, actions and the draw-list walk.
void BM_CrowdedFieldFrame(benchmark::State& state) {
    EdoCoinLayer* field = crowdedField(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Director::getInstance().mainLoop(kFrame);
        benchmark::DoNotOptimize(Director::getInstance().getDrawList().quads().data());
    }
    state.counters["quads"] =
        static_cast<double>(Director::getInstance().getDrawList().quads().size());
    (void)field;
    Director::getInstance().reset();
}

// The software draw of a crowded field's frame into a 720 x 1280 surface.
void BM_FieldSoftwareDraw(benchmark::State& state) {
    crowdedField(static_cast<int>(state.range(0)));
    engine::SurfaceRenderer target(720, 1280);
    const engine::Viewport viewport =
        engine::Viewport::showAll(target.getFrameSize(), engine::Size(640, 1136));
    Director::getInstance().mainLoop(kFrame);
    const engine::DrawList& list = Director::getInstance().getDrawList();
    for (auto _ : state) {
        target.render(list, viewport);
        benchmark::DoNotOptimize(target.readPixel(360, 640));
    }
    state.counters["quads"] = static_cast<double>(list.quads().size());
    Director::getInstance().reset();
}

// The same quads as plain SDL_RenderCopy calls of axis-aligned rectangles from one texture per
// picture: what a sprite draw cannot beat.
void BM_FieldPlainCopy(benchmark::State& state) {
    crowdedField(static_cast<int>(state.range(0)));
    engine::SurfaceRenderer target(720, 1280);
    SDL_Surface* frame = sdlViewOf(target.frameBuffer());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    const engine::Viewport viewport =
        engine::Viewport::showAll(target.getFrameSize(), engine::Size(640, 1136));
    Director::getInstance().mainLoop(kFrame);
    const engine::DrawList& list = Director::getInstance().getDrawList();
    std::map<const engine::Texture*, SDL_Texture*> textures;
    for (const engine::DrawQuad& quad : list.quads()) {
        if (quad.texture && !textures.count(quad.texture)) {
            SDL_Surface* view = sdlViewOf(quad.texture->getImage());
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, view);
            SDL_FreeSurface(view);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures[quad.texture] = t;
        }
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const engine::DrawQuad& quad : list.quads()) {
            if (!quad.texture)
                continue;
            const engine::Vec2 topLeft = viewport.designToFrame(quad.corners[3]);
            const engine::Vec2 bottomRight = viewport.designToFrame(quad.corners[1]);
            SDL_Rect source{static_cast<int>(quad.source.origin.x),
                            static_cast<int>(quad.source.origin.y),
                            static_cast<int>(quad.source.size.width),
                            static_cast<int>(quad.source.size.height)};
            SDL_FRect dest{topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                           bottomRight.y - topLeft.y};
            SDL_RenderCopyF(renderer, textures[quad.texture], &source, &dest);
        }
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(target.readPixel(360, 640));
    }
    for (auto& entry : textures)
        SDL_DestroyTexture(entry.second);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    state.counters["quads"] = static_cast<double>(list.quads().size());
    Director::getInstance().reset();
}

}  // namespace

BENCHMARK(BM_ProductionTick<CoinLayer>)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProductionTick<ZCoinLayer>)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProductionTick<EdoCoinLayer>)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProductionTickToRest<CoinLayer>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProductionTickToRest<ZCoinLayer>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProductionTickToRest<EdoCoinLayer>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CleanCoinFeildLongestAbsence<CoinLayer>)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanCoinFeildLongestAbsence<ZCoinLayer>)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanCoinFeildLongestAbsence<EdoCoinLayer>)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchScan)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdedFieldFrame)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldSoftwareDraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldPlainCopy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
