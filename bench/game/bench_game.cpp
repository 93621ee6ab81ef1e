// Game hot paths: taking a pooled bullet and returning it.
#include <benchmark/benchmark.h>

#include "bench/common/alloc_counter.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/flow/object_pooling.h"

using namespace engine;

namespace {

class BenchBullet : public Component {
public:
    float speed = 20;
    void onEnable() override { travelled = 0; }
    float travelled = 0;
};
class BenchTrail : public Component {};

// A bullet-sized tree: the root with its behaviour and two children.
Json bulletTemplate() {
    return {{"name", "Bullet"},
            {"components", Json::array({{{"type", "BenchBullet"}}, {{"type", "BenchTrail"}}})},
            {"children", Json::array({{{"name", "Mesh"}}, {{"name", "Trail"}, {"components", Json::array({{{"type", "BenchTrail"}}})}}})}};
}

void BM_PoolTakeAndReturnBullet(benchmark::State& state) {
    World w;
    ClassRegistry::add<BenchBullet>("BenchBullet");
    ClassRegistry::add<BenchTrail>("BenchTrail");
    auto t = Template::compile(bulletTemplate(), "bench", w.resources(), w.layers());
    // A pool as a busy level leaves it: some bullets in flight ahead of the free one.
    std::vector<BenchBullet*> inFlight;
    for (int i = 0; i < state.range(0); ++i) inFlight.push_back(ObjectPooling::CreatePooling<BenchBullet>(*t));
    ObjectPooling::CreatePooling<BenchBullet>(*t)->gameObject().setActive(false);
    // Each iteration is one frame's worth of bullets; the frame itself is not timed (the world
    // tidies its dispatch lists there, as it does in play).
    constexpr int perFrame = 64;
    long long before = bench::allocations();
    long long rounds = 0;
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) {
            BenchBullet* b = ObjectPooling::CreatePooling<BenchBullet>(*t);
            benchmark::DoNotOptimize(b);
            b->gameObject().setActive(false);
        }
        rounds += perFrame;
        state.PauseTiming();
        w.frame(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["take_and_return"] =
        benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_round"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(rounds);
    state.SetLabel("goal: pooled bullet take-and-return <= 200 ns (take_and_return; argument: bullets in flight ahead of the free one)");
}
BENCHMARK(BM_PoolTakeAndReturnBullet)->Arg(0)->Arg(30);

}  // namespace
