// One committed record write, as the game does at every save. Budget: median <= 200 us.
// The store lives beside the build tree (a real disk, not a tmpfs) unless PLUMVALE_BENCH_DIR says
// otherwise; arg 0 runs with synchronous=NORMAL (what the game uses), arg 1 with FULL.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/UserDefault.h"

namespace fs = std::filesystem;
using engine::UserDefault;

namespace {

// Measures how long one committed write to the record store takes, for an integer and for a
// string. Each benchmark opens a ScratchStore in a fresh directory and passes timeWrites a lambda
// that makes a single write through it. The timer keeps a sample per write, since the median is
// less swayed by a few slow disk syncs than the library's mean. The store is a process-wide
// instance, so only one ScratchStore may live at a time.
class ScratchStore {
public:
    explicit ScratchStore(int durability) {
        const char* base = getenv("PLUMVALE_BENCH_DIR");
        std::string pattern =
            (base ? fs::path(base) : fs::path(PLUMVALE_CONTENT_DIR).parent_path()) /
            "bench-store-XXXXXX";
        // mkdtemp creates only the last path component, so the parents must exist first.
        fs::create_directories(fs::path(pattern).parent_path());
        // mkdtemp replaces the X's in place, so pattern then holds the real directory name.
        dir_ = mkdtemp(pattern.data()) ? pattern : "";
        store_ = UserDefault::openAt(dir_ + "/UserDefault.sqlite");
        store_->setDurability(durability ? UserDefault::Durability::Full
                                         : UserDefault::Durability::Normal);
    }
    ~ScratchStore() {
        // Closes the database before its files are deleted.
        UserDefault::destroyInstance();
        std::error_code ignored;
        if (!dir_.empty())
            fs::remove_all(dir_, ignored);
    }
    UserDefault* operator->() const { return store_; }

private:
    std::string dir_;
    UserDefault* store_ = nullptr;
};

template <typename Write>
void timeWrites(benchmark::State& state, Write write) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        write(i++);
        auto end = std::chrono::steady_clock::now();
        // Stops at the reserved capacity, so no reallocation disturbs the run; later writes go
        // unsampled.
        if (micros.size() < micros.capacity()) {
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    // Partial sort is enough for the median; with 4 samples it takes index 2, the third smallest.
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.SetLabel(state.range(0) ? "synchronous=FULL" : "synchronous=NORMAL");
}

void BM_SetInteger(benchmark::State& state) {
    ScratchStore store(static_cast<int>(state.range(0)));
    timeWrites(state, [&](int i) {
        if (!store->setIntegerForKey("itemlevel_type3_file", i))
            state.SkipWithError("a write was not committed");
    });
}

void BM_SetString(benchmark::State& state) {
    ScratchStore store(static_cast<int>(state.range(0)));
    timeWrites(state, [&](int i) {
        // The sum is 64-bit and stays 18 digits long: i = 5 stores "999999999999000005".
        if (!store->setStringForKey("gamescore_file", std::to_string(999999999999000000LL + i)))
            state.SkipWithError("a write was not committed");
    });
}

}  // namespace

BENCHMARK(BM_SetInteger)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetString)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
