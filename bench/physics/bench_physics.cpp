// Physics and navigation of a busy frame of the game, and the navigation mesh of a map.
#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "bench/common/alloc_counter.h"
#include "bench/common/frame_stats.h"
#include "bench/physics/bench_physics_map.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// Recast and Detour allocate through their own hooks, not operator new: count those too. Bullet's
// hook belongs to the physics module, whose block pool takes its chunks from operator new.
std::atomic<long long> gLibraryAllocations{0};
// Relaxed order is enough, because the counter guards no other data. A request for 0 bytes becomes
// 1, since malloc(0) may return null, which a caller could take for a failed allocation.
void* countedAlloc(size_t size) {
    gLibraryAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* countedDetourAlloc(size_t size, dtAllocHint) { return countedAlloc(size); }
void* countedRecastAlloc(size_t size, rcAllocHint) { return countedAlloc(size); }
// The lambda runs while this file's globals are initialised, so the hooks are in place before a
// benchmark here builds a mesh. Both libraries get std::free, which matches the malloc in
// countedAlloc.
const bool gHooked = [] {
    dtAllocSetCustom(countedDetourAlloc, std::free);
    rcAllocSetCustom(countedRecastAlloc, std::free);
    return true;
}();
long long allAllocations() { return bench::allocations() + gLibraryAllocations.load(); }

// Times the physics and navigation phases: one clock runs first in each phase and one last, so
// their calls bracket the engine's.
struct PhaseStart : System {
    static constexpr SystemOrder order = SystemOrder::First;
    using System::System;
    // One start time serves both phases: PhaseEnd reads it at the end of a phase, before the next
    // one overwrites it.
    Clock::time_point t0;
    void onPhysics() override { t0 = Clock::now(); }
    void onNavigation() override { t0 = Clock::now(); }
};
struct PhaseEnd : System {
    static constexpr SystemOrder order = SystemOrder::Last;
    using System::System;
    // Must be set before the first frame, because both callbacks dereference it.
    PhaseStart* start = nullptr;
    // A running total over both phases and all frames. Readers take the difference between two
    // readings.
    long long nanos = 0;
    void onPhysics() override { nanos += (Clock::now() - start->t0).count(); }
    void onNavigation() override { nanos += (Clock::now() - start->t0).count(); }
};

using bench::percentile;
using bench::threadCpuMs;

void BM_BusyFrame(benchmark::State& state) {
    World w;
    w.random().seed(7);
    auto& start = w.system<PhaseStart>();
    w.system<Physics>();
    w.system<Navigation>();
    auto& end = w.system<PhaseEnd>();
    end.start = &start;
    benchphysics::Arena& arena = benchphysics::buildArena(w, 200, 600);
    for (int i = 0; i < 180; ++i) w.frame(1.f / 60.f);  // paths found, pools and lists grown

    std::vector<double> engineMs, frameMs, frameCpuMs;
    engineMs.reserve(1 << 16);
    frameMs.reserve(1 << 16);
    frameCpuMs.reserve(1 << 16);
    // Read after the warm frames and the reserves, so neither counts towards allocs_per_frame.
    long long allocsBefore = allAllocations();
    long long frames = 0;
    for (auto _ : state) {
        // Both totals also hold the warm frames, so they are noted here and subtracted after the
        // frame. The target searches run from the components' update(), not in the two timed
        // phases, so their time is added to the phases' time.
        long long phaseBefore = end.nanos, queryBefore = arena.queryNanos;
        double cpu0 = threadCpuMs();
        auto t0 = Clock::now();
        w.frame(1.f / 60.f);
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        frameCpuMs.push_back(threadCpuMs() - cpu0);
        engineMs.push_back(static_cast<double>(end.nanos - phaseBefore + arena.queryNanos - queryBefore) / 1e6);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allAllocations() - allocsBefore) / static_cast<double>(frames);
    state.counters["engine_median_ms"] = percentile(engineMs, 0.5);
    state.counters["engine_p99_ms"] = percentile(engineMs, 0.99);
    state.counters["frame_median_ms"] = percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = percentile(frameMs, 0.99);
    state.counters["frame_cpu_median_ms"] = percentile(frameCpuMs, 0.5);
    state.counters["frame_cpu_p99_ms"] = percentile(frameCpuMs, 0.99);
    // The arena counts searches from its first frame, so the 180 warm frames belong in the
    // divisor. An enemy searches about every 6th frame (0.1 s at 60 Hz) and the runner in 5 of 6,
    // so 200 enemies give about 200 / 6 + 0.83 = 34 per frame.
    state.counters["searches_per_frame"] = static_cast<double>(arena.searches) / static_cast<double>(frames + 180);
    state.SetLabel(
        "goals: physics and navigation (engine_*: its phases and the target searches, wall time) <= 1.5 ms median, "
        "<= 4 ms p99; 0 allocations per warm frame. frame_cpu_*: the whole frame in thread CPU time");
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_FirstMeshBuildOfTheMap(benchmark::State& state) {
    World w;
    benchphysics::buildArena(w, 0, 0);
    auto* surface = w.findFirst<NavMeshSurface>();
    // The geometry is collected once, outside the timing. An iteration covers building the mesh
    // and freeing it at the end of the loop body.
    NavGeometry geometry = surface->collect();
    for (auto _ : state) {
        auto mesh = buildNavMesh(geometry, surface->buildSettings());
        benchmark::DoNotOptimize(mesh);
    }
    state.SetLabel("goal: first navigation mesh build of the 40 x 60 map <= 15 ms");
}
BENCHMARK(BM_FirstMeshBuildOfTheMap)->Unit(benchmark::kMillisecond);

void BM_ReloadOfTheMap(benchmark::State& state) {
    World w;
    benchphysics::Arena& arena = benchphysics::buildArena(w, 0, 0);
    // Compiled after buildArena, which registers the layer names and the BenchTrap type that the
    // template uses.
    auto map = Template::compile(benchphysics::mapTemplate(), "bench map", w.resources(), w.layers());
    // The arena's own map is removed, with a frame for the removal to take effect, so the loop has
    // just one map at a time. arena.map must not be used after this.
    w.destroy(arena.map);
    w.frame(1.f / 60.f);
    // -1 means no baseline yet. The first pass sets it after its map has had a frame, so a build
    // made by then is not counted, and the counter reads 0 if later passes build none.
    int buildsBefore = -1;
    for (auto _ : state) {
        GameObject* m = w.instantiate(*map);
        w.frame(1.f / 60.f);
        if (buildsBefore < 0) buildsBefore = w.system<Navigation>().buildCount();
        w.destroy(m);
        w.frame(1.f / 60.f);
    }
    state.counters["mesh_builds_after_first"] = w.system<Navigation>().buildCount() - buildsBefore;
    state.SetLabel("goal: a reload of a map builds no mesh (time: instantiate, a frame, destroy, a frame)");
}
BENCHMARK(BM_ReloadOfTheMap)->Unit(benchmark::kMillisecond);

}  // namespace
