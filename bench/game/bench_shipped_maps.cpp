// The whole frame of the shipped game (logic, physics, navigation, animation, tweens, UI layout;
// no rendering) on each shipped map, played by the autoplayer, and how many times real time a
// headless run goes; and the same for each ranged boss's fight in its fixture arena.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/common/register_types.h"
#include "bench/common/frame_stats.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "game/bot/auto_player.h"
#include "game/flow/game_manager.h"
#include "game/level/map_import.h"
#include "game/player/map_controller.h"
#include "game/save/utils.h"

using namespace engine;

namespace {

constexpr float kStep = 1.f / 60;
// Past the loading cover of the run's first load, into the fight.
constexpr int kWarmFrames = 240;
constexpr int kMeasuredFrames = 1200;
// A boss arena's fight starts once the player has walked up its corridor, about 10 s in.
constexpr int kArenaWarmFrames = 600;

// Map `map` of `content`, played by the autoplayer: `warmFrames` frames first, then one measured
// frame per iteration.
void MeasureMapFrames(benchmark::State& state, const std::string& content, int map, int warmFrames) {
    audio::useSilentDevice();
    Store::instance().openInMemory();
    apps::registerAllTypes();
    World world(content);
    registerMapImporter(world.resources());
    world.random().seed(1);
    Utils::SetStage(map);
    AutoPlayer::Install(world, 1);
    world.loadScene("Game");
    for (int i = 0; i < warmFrames; ++i) world.frame(kStep);
    if (!world.findFirst<MapController>() || !world.findFirst<GameManager>()) {
        state.SkipWithError("the scene \"Game\" did not come up with its map");
        return;
    }
    std::vector<double> frameMs, frameCpuMs;
    frameMs.reserve(kMeasuredFrames);
    frameCpuMs.reserve(kMeasuredFrames);
    for (auto _ : state) {
        const double cpu0 = bench::threadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        world.frame(kStep);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        frameCpuMs.push_back(bench::threadCpuMs() - cpu0);
    }
    double total = 0;
    for (double ms : frameCpuMs) total += ms;
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.counters["frame_median_ms"] = bench::percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = bench::percentile(frameMs, 0.99);
    state.counters["frame_cpu_median_ms"] = bench::percentile(frameCpuMs, 0.5);
    state.counters["frame_cpu_p99_ms"] = bench::percentile(frameCpuMs, 0.99);
    // Game seconds per second of this thread's time, over the measured frames.
    state.counters["times_real_time"] = total > 0 ? kStep * 1000.0 * static_cast<double>(frameCpuMs.size()) / total : 0;
    state.SetLabel(
        "goal: whole frame of the busiest map <= 2 ms median on one core (frame_cpu_*); headless play >= 500x real "
        "time (times_real_time); the autoplayer plays, its own work included");
    Store::instance().close();
}

void BM_ShippedMapFrame(benchmark::State& state) {
    MeasureMapFrames(state, LIFTSHOT_CONTENT, static_cast<int>(state.range(0)), kWarmFrames);
}
BENCHMARK(BM_ShippedMapFrame)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

// The ranged bosses' arenas (15 bomber, 20 flame boss, 25 mage, 30 ninja, 35 nova, 40 super nova)
// over a copy of the shipped content: 20 s of the fight, from the player's entry into the arena.
void BM_BossArenaFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path content = fs::temp_directory_path() / "liftshot-bench-boss-arenas";
    fs::remove_all(content);
    fs::copy(LIFTSHOT_CONTENT, content, fs::copy_options::recursive);
    fs::copy(LIFTSHOT_BOSS_ARENAS, content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    MeasureMapFrames(state, content.string(), static_cast<int>(state.range(0)), kArenaWarmFrames);
    fs::remove_all(content);
}
BENCHMARK(BM_BossArenaFrame)->DenseRange(15, 40, 5)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

}  // namespace
