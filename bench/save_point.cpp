// The touch-ended save point (end time, score, total, field value: four records through
// BackupFileManager) as four separately committed writes and as one save point. Budget: the
// save point costs no more than the separate writes. The store lives beside the build tree (a
// real disk, not a tmpfs) unless PLUMVALE_BENCH_DIR says otherwise; arg 0 runs with
// synchronous=NORMAL (what the game uses), arg 1 with FULL.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/UserDefault.h"
#include "game/store/BackupFileManager.h"
#include "game/store/SavePoint.h"

namespace fs = std::filesystem;
using engine::UserDefault;

namespace {

class ScratchStore {
public:
    explicit ScratchStore(int durability) {
        const char* base = getenv("PLUMVALE_BENCH_DIR");
        std::string pattern =
            (base ? fs::path(base) : fs::path(PLUMVALE_CONTENT_DIR).parent_path()) /
            "bench-save-XXXXXX";
        fs::create_directories(fs::path(pattern).parent_path());
        dir_ = mkdtemp(pattern.data()) ? pattern : "";
        UserDefault* store = UserDefault::openAt(dir_ + "/UserDefault.sqlite");
        store->setDurability(durability ? UserDefault::Durability::Full
                                        : UserDefault::Durability::Normal);
    }
    ~ScratchStore() {
        UserDefault::destroyInstance();
        std::error_code ignored;
        if (!dir_.empty())
            fs::remove_all(dir_, ignored);
    }

private:
    std::string dir_;
};

// The four records of the save at a touch's end, with values that change every time.
bool writeFarm(int64_t i) {
    constexpr auto kJapan = FarmType::JAPAN;
    return BackupFileManager::backupGameEndTime(1700000000 + i, kJapan) &&
           BackupFileManager::backupGameScore(999999999999000000LL + i, kJapan) &&
           BackupFileManager::backupGameTotalScore(999999999999500000LL + i, kJapan) &&
           BackupFileManager::backupGameFieldDropTotalValue(123456789 + i, kJapan);
}

template <typename Save>
void timeSaves(benchmark::State& state, Save save) {
    ScratchStore store(static_cast<int>(state.range(0)));
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int64_t i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const bool saved = save(i++);
        auto end = std::chrono::steady_clock::now();
        if (!saved)
            state.SkipWithError("the save was not committed");
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.SetLabel(state.range(0) ? "synchronous=FULL" : "synchronous=NORMAL");
}

void BM_SaveSeparateWrites(benchmark::State& state) {
    timeSaves(state, [](int64_t i) { return writeFarm(i); });
}

void BM_SaveOneSavePoint(benchmark::State& state) {
    timeSaves(state, [](int64_t i) {
        SavePoint save("the bench's save");
        const bool staged = writeFarm(i);
        return save.commit().saved() && staged;
    });
}

}  // namespace

// Alternated, so a load that comes and goes on the machine falls on both.
BENCHMARK(BM_SaveSeparateWrites)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOneSavePoint)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveSeparateWrites)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOneSavePoint)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
