// The store's reads and durable writes. Run with --benchmark_format=json; each label names its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/record.h"
#include "engine/storage/store.h"

namespace {

namespace fs = std::filesystem;

// A data folder of its own for each run, removed afterwards.
struct BenchDir {
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "liftshot-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

void BM_StoreGetInt(benchmark::State& state) {
    engine::Store store;
    store.openInMemory();
    // A store about the size of a real save: the game's keys plus the SDK's.
    for (int i = 0; i < 200; ++i) store.setInt("KEY_" + std::to_string(i) + "_DATA_", i);
    store.setInt("MONEY_DATA_", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("MONEY_DATA_", 0));
    state.SetLabel("goal: get <= 50 ns");
}
BENCHMARK(BM_StoreGetInt);

// Durable sets on the calling thread, timed one by one for the median and the 99.9th percentile.
void BM_StoreSetInt(benchmark::State& state) {
    engine::log::setConsole(false);
    BenchDir dir;
    engine::Store store;
    if (dir.path.empty() || !store.open(dir.path)) {
        state.SkipWithError("cannot open a store in a temporary folder");
        return;
    }
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store.setInt("MONEY_DATA_", ++value);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.SetLabel("goal: set median <= 50 us, p99.9 <= 500 us");
}
BENCHMARK(BM_StoreSetInt)->Iterations(20000)->Unit(benchmark::kMicrosecond);

struct LevelRecord {
    int stage = 1;
    int level = 1;
    static void fields(engine::json::Record<LevelRecord>& r) { r("stage", &LevelRecord::stage)("level", &LevelRecord::level); }
};

// The level record as the game saves and loads it: record to text, text back to record.
void BM_JsonLevelRecordRoundTrip(benchmark::State& state) {
    LevelRecord record{1, 0};
    for (auto _ : state) {
        std::string text = engine::json::write(record);
        bool ok = engine::json::read(text, record);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(record);
    }
    state.SetLabel("goal: round trip <= 2 us");
}
BENCHMARK(BM_JsonLevelRecordRoundTrip);

}  // namespace
