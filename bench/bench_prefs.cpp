#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace {

struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "twirqs-bench-XXXXXX").string();
        if (::mkdtemp(templ.data())) path = templ;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// What a frame pays for a preference write while the writer saves to disk behind it.
void BM_PrefSetInt(benchmark::State& state) {
    BenchDir dir;
    eng::PrefStore store(dir.path);
    for (int i = 0; i < 30; ++i) store.setInt("key" + std::to_string(i), i);
    int value = 0;
    for (auto _ : state) store.setInt("currency", ++value);
    state.SetLabel("writer saving in the background");
}
BENCHMARK(BM_PrefSetInt);

// The slowest single write seen while saves run behind: at most a short wait for the writer's
// copy of the values, never a disk wait (compare with BM_PrefFlush).
void BM_PrefSetIntSlowest(benchmark::State& state) {
    BenchDir dir;
    eng::PrefStore store(dir.path, std::chrono::milliseconds(0));  // a save after every write
    for (int i = 0; i < 30; ++i) store.setInt("key" + std::to_string(i), i);
    int value = 0;
    double slowest = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store.setInt("currency", ++value);
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(BM_PrefSetIntSlowest);

// The same write on a key that already holds the value: no change, no save.
void BM_PrefSetIntUnchanged(benchmark::State& state) {
    eng::PrefStore store;
    store.setInt("currency", 1);
    for (auto _ : state) store.setInt("currency", 1);
}
BENCHMARK(BM_PrefSetIntUnchanged);

void BM_PrefGetInt(benchmark::State& state) {
    eng::PrefStore store;
    for (int i = 0; i < 30; ++i) store.setInt("key" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("key17", 0));
}
BENCHMARK(BM_PrefGetInt);

// For reference: a full save (temp file, fsync, rename, directory fsync), as on pause or quit.
void BM_PrefFlush(benchmark::State& state) {
    BenchDir dir;
    eng::PrefStore store(dir.path, std::chrono::hours(1));  // keep the writer out of the way
    for (int i = 0; i < 30; ++i) store.setInt("key" + std::to_string(i), i);
    int value = 0;
    for (auto _ : state) {
        store.setInt("currency", ++value);
        store.flush();
    }
}
BENCHMARK(BM_PrefFlush)->Unit(benchmark::kMillisecond);

}  // namespace
