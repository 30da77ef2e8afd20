// A production tick: summing every factory's production and changing it into coins through a
// delegate that records what it is handed (the coin field would throw each coin).
#include <benchmark/benchmark.h>

#include <vector>

#include "TempStore.h"
#include "game/economy/EdoFactoryManager.h"
#include "game/economy/FactoryManager.h"
#include "game/economy/ZFactoryManager.h"

namespace {

struct Recorder : FactoryManagerDelegate, ZFactoryManagerDelegate, EdoFactoryManagerDelegate {
    Recorder() { coins.reserve(1 << 16); }
    void maked(COIN_TYPE t) override { coins.push_back(t); }
    void makedNotAnimation(COIN_TYPE t) override { coins.push_back(t); }
    void makedNotAnimationDarkMatter(int n) override { coins.push_back(n); }
    void maked(ZDOLLAR_COIN_TYPE t) override { coins.push_back(t); }
    void makedNotAnimation(ZDOLLAR_COIN_TYPE t) override { coins.push_back(t); }
    void maked(EDO_COIN_TYPE t, MAKE_POINT) override { coins.push_back(t); }
    void makedNotAnimation(EDO_COIN_TYPE t) override { coins.push_back(t); }

    std::vector<int> coins;
};

// The managers restore from the record store: give them an empty one of their own.
void useBenchStore() {
    static TempStore store;
}

// Every factory of the farm owned, every line bought: the largest production a tick can have.
template <class Manager>
Manager* everyLineBought(Recorder* recorder) {
    useBenchStore();
    auto* manager = new Manager(recorder);
    for (int t = 0; t < Manager::kFactoryTypes; ++t) {
        auto type = static_cast<typename Manager::FactoryType>(t);
        while (manager->checkLine(type) < manager->checkMaxLine(type))
            manager->buy(type);
    }
    return manager;
}

void make(FactoryManager& m, long long amount, bool animate) {
    m.make(amount, animate);
}
void make(ZFactoryManager& m, long long amount, bool animate) {
    m.make(amount, animate);
}
void make(EdoFactoryManager& m, long long amount, bool animate) {
    m.make(amount, animate, MAKE_POINT_FACTORY);
}

// One production tick with every line bought: the sum, then the coins thrown.
template <class Manager>
void BM_ProductionTick(benchmark::State& state) {
    Recorder recorder;
    Manager* manager = everyLineBought<Manager>(&recorder);
    for (auto _ : state) {
        recorder.coins.clear();
        make(*manager, manager->onceMakeMoneyAllFactory(), true);
        benchmark::DoNotOptimize(recorder.coins.data());
    }
    state.counters["coins"] = static_cast<double>(recorder.coins.size());
    state.counters["amount"] = static_cast<double>(manager->onceMakeMoneyAllFactory());
    manager->release();
}

template <class Manager>
void BM_OnceMakeMoneyAllFactory(benchmark::State& state) {
    Recorder recorder;
    Manager* manager = everyLineBought<Manager>(&recorder);
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->onceMakeMoneyAllFactory());
    manager->release();
}

// The largest amount change-making is ever asked for (the production cap), placed without
// animation as when the field is rebuilt.
template <class Manager>
void BM_MakeLargestAmountPlaced(benchmark::State& state) {
    Recorder recorder;
    Manager* manager = everyLineBought<Manager>(&recorder);
    for (auto _ : state) {
        recorder.coins.clear();
        make(*manager, state.range(0), false);
        benchmark::DoNotOptimize(recorder.coins.data());
    }
    state.counters["calls"] = static_cast<double>(recorder.coins.size());
    manager->release();
}

}  // namespace

BENCHMARK(BM_ProductionTick<FactoryManager>);
BENCHMARK(BM_ProductionTick<ZFactoryManager>);
BENCHMARK(BM_ProductionTick<EdoFactoryManager>);
BENCHMARK(BM_OnceMakeMoneyAllFactory<FactoryManager>);
BENCHMARK(BM_OnceMakeMoneyAllFactory<ZFactoryManager>);
BENCHMARK(BM_OnceMakeMoneyAllFactory<EdoFactoryManager>);
// Japan: dark matter comes as one count; Zimbabwe: every note; Edo: up to the rebuild cap.
BENCHMARK(BM_MakeLargestAmountPlaced<FactoryManager>)->Arg(999999999999999999LL);
BENCHMARK(BM_MakeLargestAmountPlaced<ZFactoryManager>)->Arg(999999999999999999LL);
BENCHMARK(BM_MakeLargestAmountPlaced<EdoFactoryManager>)->Arg(200000000000000LL);

BENCHMARK_MAIN();
