// Tweens, animators and effects of a busy level, one frame at a time.
#include <benchmark/benchmark.h>

#include "bench/common/alloc_counter.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

// A fixed step, so that every run plays the same animation time however fast the machine is.
constexpr float kStep = 1.f / 60.f;

// Speed is compared with 0.5 from both sides, and the values 0 and 1 that Scene::frame sets are
// clear of it. A shot can start from any state and leaves to Run whatever Speed is; a low Speed
// then takes Run on to Idle. The event methods must be spelled as Shooter::animMethods binds them.
const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "atk", "type": "trigger"}],
  "states": [{"name": "Idle", "length": 1.2, "loop": true},
             {"name": "Run", "length": 0.6, "loop": true},
             {"name": "Shot", "length": 0.5}],
  "transitions": [{"from": "Idle", "to": "Run", "duration": 0.1, "when": [["Speed", ">", 0.5]]},
                  {"from": "Run", "to": "Idle", "duration": 0.1, "when": [["Speed", "<", 0.5]]},
                  {"from": "*", "to": "Shot", "duration": 0.05, "when": [["atk"]]},
                  {"from": "Shot", "to": "Run", "exitTime": 1, "duration": 0.1}],
  "events": [{"state": "Run", "time": 0.3, "method": "Step"},
             {"state": "Shot", "time": 0.1, "method": "Shot"},
             {"state": "Shot", "time": 0.4, "method": "EndShot"}]
})";

// Receives the controller's events and counts them, so the report can show that animators really
// fired while they were timed.
struct Shooter : Component {
    int steps = 0, shots = 0;
    bool window = false;
    void Step() { ++steps; }
    void Shot() { ++shots; window = true; }
    void EndShot() { window = false; }
    static void animMethods(AnimMethods& m) {
        m.add<&Shooter::Step>("Step").add<&Shooter::Shot>("Shot").add<&Shooter::EndShot>("EndShot");
    }
};

// A level's worth of moving things: `tweens` endless tweens of every common kind and
// `animators` characters whose controllers change state and fire events.
struct Scene {
    World world;
    // Plain pointers to components made through the world. They stay good because nothing here
    // destroys a character.
    std::vector<Animator*> animators;
    Scene(int tweens, int animatorCount, int effects) {
        registerAnimMethods<Shooter>();
        // Stored under Animator/Bench; the characters below ask for it as Bench.
        world.resources().put<AnimatorController>("Animator/Bench",
                                                  AnimatorController::parse(Json::parse(kController), "bench"));
        for (int i = 0; i < tweens; ++i) {
            Transform& t = world.createObject("Tweened")->transform();
            // Rows of 50: object 123 stands at x 23, z 2.
            t.setPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
            // Seven lengths from 0.5 to 2 seconds, so loops do not all turn on the same frame.
            // Seven and the four kinds below share no factor, so every kind meets every length:
            // object 10 is a rotation of 0.5 + 3 * 0.25 = 1.25 seconds.
            float d = 0.5f + static_cast<float>(i % 7) * 0.25f;
            switch (i % 4) {
                case 0: tween::localMoveX(t, t.localPosition().x + 2, d).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo); break;
                case 1: tween::scale(t, 0.9f, d).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo); break;
                case 2: tween::rotate(t, {0, 360, 0}, d, RotateMode::FastBeyond360).setEase(Ease::Linear).setLoops(-1); break;
                case 3: tween::move(t, t.position() + Vec3{0, 1, 1}, d).setEase(Ease::OutElastic).setLoops(-1, LoopType::Yoyo); break;
            }
        }
        for (int i = 0; i < animatorCount; ++i) {
            GameObject* o = world.createObject("Character");
            o->addComponent<Shooter>();
            auto* a = o->addComponent<Animator>();
            a->setController("Bench");
            animators.push_back(a);
        }
        for (int i = 0; i < effects; ++i) {
            GameObject* o = world.createObject("Fx");
            // Switched off while it is set up, so the particle system becomes active with its
            // final rate, limit and lifetime.
            o->setActive(false);
            auto* p = o->addComponent<ParticleSystem>();
            // 20 a second living at most 2 seconds gives about 40 particles at once, so the limit
            // of 64 is not what holds the number down.
            p->rateOverTime = 20;
            p->maxParticles = 64;
            p->startLifetime = {1, 2};
            o->setActive(true);
        }
    }
    // A running total since the scene was made; callers subtract an earlier reading. EndShot calls
    // are not in it, as they only clear the flag.
    long long events() const {
        long long n = 0;
        for (Animator* a : animators) {
            auto* s = a->getComponent<Shooter>();
            n += s->steps + s->shots;
        }
        return n;
    }
    // The game's side of a frame: parameters set from play, as the characters' updates do.
    void frame(uint64_t n) {
        for (size_t i = 0; i < animators.size(); ++i) {
            // Speed flips every 90 frames, and neighbours are in opposite phase: at frame 0
            // animator 0 gets 0 and animator 1 gets 1, and at frame 90 they swap.
            animators[i]->setFloat("Speed", ((n / 90 + i) % 2) ? 1.f : 0.f);
            // The index staggers the shots: animator 5 fires at frames 115, 235 and so on. With
            // 300 animators, two or three fire on each frame, which keeps the load even.
            if ((n + i) % 120 == 0) animators[i]->setTrigger("atk");
        }
        world.frame(kStep);
    }
};

void run(benchmark::State& state, int tweens, int animators, int effects, const char* label) {
    Scene scene(tweens, animators, effects);
    uint64_t n = 0;
    // 600 frames are 10 seconds, longer than the longest tween and than a full Speed cycle of 180
    // frames. The timed loop goes on from the same n, so the phases do not jump.
    for (; n < 600; ++n) scene.frame(n);  // warm: every pool at its working size
    long long before = bench::allocations();
    long long eventsBefore = scene.events();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.frame(n++);
        ++frames;
    }
    long long allocations = bench::allocations() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["tweens"] = tween::activeCount();
    state.counters["events_per_frame"] =
        frames ? static_cast<double>(scene.events() - eventsBefore) / static_cast<double>(frames) : 0;
    state.SetLabel(label);
}

void BM_TweensAndAnimators(benchmark::State& state) {
    run(state, 2000, 300, 0, "goal: 2000 tweens + 300 animators <= 0.3 ms median; 0 allocs_per_frame once warm");
}
// The goal in the label is a median, which the library works out only over repetitions. Each one
// calls the function again and so builds and warms a new scene.
BENCHMARK(BM_TweensAndAnimators)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Tweens(benchmark::State& state) { run(state, 2000, 0, 0, "2000 tweens; 0 allocs_per_frame once warm"); }
BENCHMARK(BM_Tweens)->Unit(benchmark::kMillisecond);

void BM_Animators(benchmark::State& state) { run(state, 0, 300, 0, "300 animators; 0 allocs_per_frame once warm"); }
BENCHMARK(BM_Animators)->Unit(benchmark::kMillisecond);

void BM_Effects(benchmark::State& state) { run(state, 0, 0, 100, "100 effects of up to 40 particles; 0 allocs_per_frame"); }
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
