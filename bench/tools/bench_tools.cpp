// The studio tools' hot paths. Run with --benchmark_format=json; each label names its goal.
#include <benchmark/benchmark.h>
#include <sched.h>

#include "apps/tools/liftshot-ads/ads_simulation.h"
#include "engine/core/log.h"

namespace {

using liftshot::tools::SimulationInput;

SimulationInput bundledPolicy(int players, int days) {
    SimulationInput in;
    in.remoteConfig = LIFTSHOT_CONTENT "/remote/ads_remote_defaults.json";
    in.country = "us";
    in.players = players;
    in.days = days;
    in.figures = liftshot::tools::PlayerModelFigures::load(LIFTSHOT_CONTENT "/settings/player_model.json");
    platform::desktop::AdProfile::load(LIFTSHOT_CONTENT "/settings/test_ad_network.json", in.profile, nullptr);
    return in;
}

// The whole simulation of `players` x 10 days, one thread pinned to one core: the orchestrator,
// adapters and test network are the real ones and every ad call of the game's flow is made;
// only time is simulated. 1000 players make the 10,000 player-days of the goal.
void BM_AdsSimulatePlayerDays(benchmark::State& state) {
    engine::log::setConsole(false);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    const int players = static_cast<int>(state.range(0));
    const SimulationInput in = bundledPolicy(players, 10);
    uint64_t impressions = 0;
    for (auto _ : state) {
        const auto tally = liftshot::tools::simulateAds(in);
        for (int n : tally.perPlayerDay[liftshot::tools::kInterstitial]) impressions += n;
        for (int n : tally.perPlayerDay[liftshot::tools::kRewarded]) impressions += n;
    }
    state.counters["playerDays"] = benchmark::Counter(players * 10.0 * static_cast<double>(state.iterations()));
    state.counters["playerDaysPerSecond"] = benchmark::Counter(players * 10.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["impressions"] = benchmark::Counter(static_cast<double>(impressions));
    if (players == 1000) state.SetLabel("goal: 10,000 simulated player-days <= 10 s on one core");
}
BENCHMARK(BM_AdsSimulatePlayerDays)->Arg(1000)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
