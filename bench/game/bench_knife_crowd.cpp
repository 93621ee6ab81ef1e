// A crowd of knife soldiers chasing the player over the 40 x 60 arena: the whole frame with the
// real enemy behaviour, physics, navigation and animators.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/common/alloc_counter.h"
#include "bench/common/frame_stats.h"
#include "bench/physics/bench_physics_map.h"
#include "engine/anim/controller.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/storage/store.h"
#include "game/enemies/enemy_knife_controller.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_manager.h"

using namespace engine;

namespace {

// The player as the enemies see it: a character that outlives every blow.
struct CrowdPlayer : BaseCharacter {
    using Super = BaseCharacter;
    // The four overrides are empty, so this class adds no behaviour of its own. The player still
    // moves, because buildArena has put a Runner on the same object.
    void CharacterIdle() override {}
    void CharacterMove() override {}
    void CharacterAttack() override {}
    void CharacterDestroy() override {}
};

using bench::percentile;
using bench::threadCpuMs;

void BM_KnifeCrowdFrame(benchmark::State& state) {
    // The store is opened before the world and closed after the inner block has destroyed it, so
    // it stays open for the world's whole life.
    Store::instance().openInMemory();
    {
        World w;
        // The starting positions below are drawn from this generator, so a fixed seed places the
        // soldiers alike in each run.
        w.random().seed(11);
        w.system<Physics>();
        w.system<Navigation>();
        GameObject* managers = w.createObject("GameManager");
        managers->addComponent<GameManager>();
        managers->addComponent<AudioManager>();
        // Zero enemies and zero bullets: the arena brings only the map, the running player and a
        // gun with an empty pool. The crowd below takes the enemies' place.
        benchphysics::Arena& arena = benchphysics::buildArena(w, 0, 0);
        // The traps would kill soldiers one by one; the crowd stays whole for the whole run.
        w.system<Physics>().setLayerCollision(benchphysics::kEnemy, benchphysics::kTrap, false);
        arena.player->tag = "Player";
        arena.player->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
        auto* player = arena.player->addComponent<CrowdPlayer>();
        // Near 1e12 neighbouring floats lie 65536 apart, so subtracting anything below 32768
        // rounds back to the same value.
        player->maxValue = player->currentsValue = 1e12f;

        // Parsed once, outside the loop, and shared by the animators of the whole crowd.
        auto controller = AnimatorController::parse(
            {{"default", "Idle"},
             {"states",
              {{{"name", "Idle"}, {"length", 1}, {"loop", true}},
               {{"name", "Run"}, {"length", 0.6}, {"loop", true}},
               {{"name", "Attack"}, {"length", 0.5}}}}},
            "bench");
        Random& r = w.random();
        const int soldiers = static_cast<int>(state.range(0));
        std::vector<Ref<EnemyKnifeController>> crowd;
        for (int i = 0; i < soldiers; ++i) {
            GameObject* e = w.createObject("Knife");
            // The object stays inactive while its components are added and their fields set, and
            // is switched on only when it is complete.
            e->setActive(false);
            e->setLayer(benchphysics::kEnemy);
            e->tag = "Enemy";
            // The walls' inner faces are at x = ±20 and z = ±30, so these ranges leave a margin of
            // 2 on each side.
            e->transform().setPosition({r.range(-18.f, 18.f), 0, r.range(-28.f, 28.f)});
            auto* body = e->addComponent<CapsuleCollider>();
            body->setCenter({0, 0.85f, 0});
            body->setRadius(0.4f);
            body->setTrigger(true);
            auto* agent = e->addComponent<NavMeshAgent>();
            agent->radius = 0.4f;
            w.createObject("Body", &e->transform())->addComponent<Animator>()->setController(controller);
            auto* knife = e->addComponent<EnemyKnifeController>();
            knife->speedMovement = 1.5f;
            // The diagonal of a 40 x 60 floor is about 72.1, so 80 reaches the player from any
            // corner.
            knife->fovDistance = 80;  // all of them chase, all the time
            // A mask holds one bit per layer: layer 8 gives 256, and layer 10 for the obstacles
            // gives 1024.
            knife->targetMask.bits = 1u << benchphysics::kPlayer;
            knife->obstacleMask.bits = 1u << benchphysics::kObstacle;
            e->setActive(true);
            crowd.push_back(knife);
        }
        for (int i = 0; i < 180; ++i) w.frame(1.f / 60.f);  // paths found, pools and lists grown

        std::vector<double> frameMs, frameCpuMs;
        // Room for 65536 samples is taken before the allocation count is read, so storing the 1200
        // results adds nothing to allocs_per_frame.
        frameMs.reserve(1 << 16);
        frameCpuMs.reserve(1 << 16);
        const long long allocsBefore = bench::allocations();
        long long frames = 0;
        for (auto _ : state) {
            // The CPU clock is read outside the wall clock pair, so the CPU figure also holds the
            // clock reads and the storing of the wall sample.
            const double cpu0 = threadCpuMs();
            const auto t0 = std::chrono::steady_clock::now();
            w.frame(1.f / 60.f);
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            frameCpuMs.push_back(threadCpuMs() - cpu0);
            ++frames;
        }
        // A check that the crowd did chase: those running, and how near they came on average.
        double near = 0;
        int running = 0;
        for (const Ref<EnemyKnifeController>& alive : crowd) {
            EnemyKnifeController* k = alive.get();
            // The crowd holds references, not plain pointers, so a soldier that no longer exists
            // reads as null and is passed over.
            if (!k) continue;
            running += k->state == State::Run;
            near += Vec3::distance(k->transform().position(), arena.player->transform().position());
        }
        state.counters["running"] = running;
        state.counters["mean_distance_to_player"] = near / static_cast<double>(crowd.size());
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::allocations() - allocsBefore) / static_cast<double>(frames);
        state.counters["frame_median_ms"] = percentile(frameMs, 0.5);
        state.counters["frame_p99_ms"] = percentile(frameMs, 0.99);
        state.counters["frame_max_ms"] = percentile(frameMs, 1);
        state.counters["frame_cpu_median_ms"] = percentile(frameCpuMs, 0.5);
        state.counters["frame_cpu_p99_ms"] = percentile(frameCpuMs, 0.99);
        state.SetLabel(
            "goal: 200 knife soldiers chasing on the 40 x 60 map, whole frame (logic, physics, navigation, animators) "
            "<= 2.5 ms median, <= 5 ms p99 on one core (frame_*: wall time; frame_cpu_*: thread CPU time)");
    }
    Store::instance().close();
}
// The fixed count makes each run cover the same 20 s of game time (1200 / 60) and leaves about 12
// frames above the 99th percentile.
BENCHMARK(BM_KnifeCrowdFrame)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
