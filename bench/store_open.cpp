// What opening the record store costs at launch, and its parts: the full integrity check the
// open runs (with the quick check it replaced, for comparison) and the verified snapshot taken
// after it. The store holds 60 records, about what a player who has visited every farm has.
// Like bench_store_write it lives beside the build tree unless PLUMVALE_BENCH_DIR says otherwise.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/UserDefault.h"

namespace fs = std::filesystem;
using engine::UserDefault;

namespace {

constexpr int kRecords = 60;

class FilledStore {
public:
    FilledStore() {
        const char* base = getenv("PLUMVALE_BENCH_DIR");
        std::string pattern =
            (base ? fs::path(base) : fs::path(PLUMVALE_CONTENT_DIR).parent_path()) /
            "bench-store-XXXXXX";
        fs::create_directories(fs::path(pattern).parent_path());
        dir_ = mkdtemp(pattern.data()) ? pattern : "";
        file_ = dir_ + "/UserDefault.sqlite";
        UserDefault* store = UserDefault::openAt(file_);
        for (int i = 0; i < kRecords; ++i) {
            std::string key = "itemlevel_edo_type" + std::to_string(i) + "_file";
            ok_ = store->setStringForKey(key.c_str(), std::to_string(9000000000000000000LL - i)) &&
                  ok_;
        }
        UserDefault::destroyInstance();
    }
    ~FilledStore() {
        UserDefault::destroyInstance();
        std::error_code ignored;
        if (!dir_.empty())
            fs::remove_all(dir_, ignored);
    }
    const std::string& file() const { return file_; }
    bool ok() const { return ok_; }

private:
    std::string dir_;
    std::string file_;
    bool ok_ = true;
};

template <typename Step>
void timeSteps(benchmark::State& state, Step step) {
    std::vector<double> micros;
    micros.reserve(1 << 14);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        step();
        auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
}

// The launch: open (journal mode, full check, write probe, statements) and the snapshot.
void BM_OpenStore(benchmark::State& state) {
    FilledStore filled;
    timeSteps(state, [&] {
        UserDefault* store = UserDefault::openAt(filled.file());
        if (!store->isPersistent())
            state.SkipWithError("the store did not open");
        UserDefault::destroyInstance();
    });
}

void BM_IntegrityCheck(benchmark::State& state) {
    FilledStore filled;
    UserDefault* store = UserDefault::openAt(filled.file());
    timeSteps(state, [&] {
        if (store->integrityCheck() != "ok")
            state.SkipWithError("integrity check failed");
    });
}

void BM_QuickCheck(benchmark::State& state) {
    FilledStore filled;
    sqlite3* db = nullptr;
    sqlite3_open(filled.file().c_str(), &db);
    timeSteps(state, [&] {
        if (sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("quick check failed");
    });
    sqlite3_close(db);
}

// Full check, online backup to a temporary file, fsync of it and of the directory, renames.
void BM_Snapshot(benchmark::State& state) {
    FilledStore filled;
    UserDefault* store = UserDefault::openAt(filled.file());
    timeSteps(state, [&] {
        if (!store->snapshot())
            state.SkipWithError("no snapshot taken");
    });
}

}  // namespace

BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntegrityCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
