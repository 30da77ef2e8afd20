// The Zimbabwe shop board, the one with the most rows: building and opening it the way the farm
// scene does, and refreshing every row before an opening or after purchases. Pictures are
// cached, as after the launch's preload.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "game/economy/ZFactoryManager.h"
#include "game/shop/ZShopLayer.h"
#include "game/util/WindowUtility.h"

namespace {

struct SilentScene : ZShopLayerDelegate {
    void opendShopBoard() override {}
    void clickedItemBuyButtonForZimbabwe(ZDOLLAR_FACTORY_TYPE) override {}
    void closedShopBoard() override {}
};

// A running scene at the launch's design size, the generated pack and an empty record store.
class ShopBench {
public:
    ShopBench() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plumvale-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        dir_ = pattern;
        engine::UserDefault::openAt((dir_ / "UserDefault.sqlite").string());
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setContentRoot(PLUMVALE_CONTENT_DIR);
        files.setSearchPaths({"images", "images/hd", "sounds"});
        engine::Director& director = engine::Director::getInstance();
        director.setDesignResolutionSize(640, 1136);
        WindowUtility::calculateDisplayScale(640, 1136);
        scene_ = engine::Scene::create();
        director.runWithScene(scene_);

        // Every factory owned, the early ones with many lines.
        manager_ = new ZFactoryManager(nullptr);
        for (int t = 0; t < ZFactoryManager::kFactoryTypes; ++t) {
            for (int line = 0; line < 30 - t; ++line)
                manager_->buy(static_cast<ZDOLLAR_FACTORY_TYPE>(t));
        }
        // Loads every picture once.
        scene_->removeChild(build());
        engine::AutoreleasePool::getInstance().drain();
    }
    ~ShopBench() {
        manager_->release();
        engine::Director::getInstance().reset();
        engine::UserDefault::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    ZShopLayer* build() {
        ZShopLayer* board = ZShopLayer::create(&delegate_, manager_);
        scene_->addChild(board);
        return board;
    }
    ZFactoryManager* manager() const { return manager_; }
    engine::Scene* scene() const { return scene_; }

private:
    std::filesystem::path dir_;
    engine::Scene* scene_ = nullptr;
    ZFactoryManager* manager_ = nullptr;
    SilentScene delegate_;
};

ShopBench& bench() {
    static ShopBench shared;
    return shared;
}

// Scores of different lengths, so each refresh lays the score out anew.
constexpr long long kScores[] = {123456789LL, 9000000000000000000LL};

void BM_BuildAndOpenZimbabweBoard(benchmark::State& state) {
    ShopBench& b = bench();
    for (auto _ : state) {
        ZShopLayer* board = b.build();
        board->openRefresh(b.manager(), kScores[1]);
        board->open();
        benchmark::DoNotOptimize(board);
        state.PauseTiming();
        b.scene()->removeChild(board);
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndOpenZimbabweBoard)->Unit(benchmark::kMicrosecond);

void BM_OpenRefreshAllRows(benchmark::State& state) {
    ShopBench& b = bench();
    ZShopLayer* board = b.build();
    size_t i = 0;
    for (auto _ : state)
        board->openRefresh(b.manager(), kScores[i++ & 1]);
    b.scene()->removeChild(board);
    engine::AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_OpenRefreshAllRows)->Unit(benchmark::kMicrosecond);

void BM_BuyRefreshAllRows(benchmark::State& state) {
    ShopBench& b = bench();
    ZShopLayer* board = b.build();
    for (auto _ : state) {
        for (int t = 0; t < ZFactoryManager::kFactoryTypes; ++t)
            board->buyRefresh(b.manager(), static_cast<ZDOLLAR_FACTORY_TYPE>(t));
    }
    b.scene()->removeChild(board);
    engine::AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_BuyRefreshAllRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
