// Engine core hot paths: spawning a template and dispatching behaviour updates.
#include <benchmark/benchmark.h>

#include "bench/common/alloc_counter.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// A behaviour with very little work in update, so that timing many of them shows mostly the cost
// of dispatch. The pivot reference gives instantiation a link to set up in each copy.
class Spin : public Component {
public:
    float speed = 90;
    Ref<Transform> pivot;
    float angle = 0;
    void update() override { angle += speed * world().time().deltaTime; }
    // These names are the keys that the JSON tree below uses.
    static void reflect(Fields<Spin>& f) { f("speed", &Spin::speed)("pivot", &Spin::pivot); }
};

// A character-sized tree: a root with 19 descendants, a few components with references.
Json twentyObjectTree() {
    Json root = {{"name", "Enemy"}, {"tag", "Enemy"}, {"components", Json::array()}, {"children", Json::array()}};
    root["components"].push_back({{"type", "Spin"}, {"speed", 45}, {"pivot", "Body/Part 0"}});
    Json body = {{"name", "Body"}, {"children", Json::array()}};
    // The root, Body and 18 parts make the 20 objects. Every third part, 0 to 15, has a Spin,
    // which with the root's makes seven.
    for (int i = 0; i < 18; ++i) {
        Json part = {{"name", "Part " + std::to_string(i)}, {"position", {0, i * 0.1, 0}}};
        if (i % 3 == 0) part["components"] = Json::array({{{"type", "Spin"}, {"pivot", "Body"}}});
        body["children"].push_back(part);
    }
    root["children"].push_back(body);
    return root;
}

void BM_InstantiateAndDestroy20(benchmark::State& state) {
    World w;
    // Registered before compiling, since the tree names the type by string.
    ClassRegistry::add<Spin>("Spin");
    auto t = Template::compile(twentyObjectTree(), "bench", w.resources(), w.layers());
    for (auto _ : state) {
        GameObject* o = w.instantiate(*t);
        benchmark::DoNotOptimize(o);
        // Destroying inside the loop keeps the number of live trees level, however many iterations
        // the library chooses.
        w.destroy(o);
        w.frame(1.f / 60.f);
    }
    state.SetLabel("goal: instantiate <= 20 us per tree of 20 (time includes destroy and an empty frame)");
}
BENCHMARK(BM_InstantiateAndDestroy20)->Unit(benchmark::kMicrosecond);

void BM_Update5000Behaviours(benchmark::State& state) {
    World w;
    for (int i = 0; i < 5000; ++i) w.createObject("o")->addComponent<Spin>();
    w.frame(1.f / 60.f);  // starts
    w.frame(1.f / 60.f);
    // Read after the first two frames, so what starting 5000 components allocates is left out.
    long long before = bench::allocations();
    long long frames = 0;
    for (auto _ : state) {
        w.frame(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
    // The library divides the count by the time and then inverts it, giving seconds per behaviour:
    // 1000 frames in 0.05 s are 5,000,000 updates, 100 million a second, shown as 10n.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(5000.0 * static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("goals: update dispatch <= 50 ns per behaviour, 0 allocations per warm frame");
}
BENCHMARK(BM_Update5000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
