// A small scene to drive while the game itself is not wired in: a runner that a pointer drag
// steers like a joystick, and a clock that logs each game second.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sim_game.h"

namespace sim {
namespace {

using namespace engine;

class DemoRunner : public Component {
public:
    float speed = 6;
    void update() override {
        Input& in = world().input();
        // The press position becomes the joystick's centre and stays so until the next press; the
        // drag is measured from there, not from the previous frame.
        for (const PointerEvent& e : in.pointerEvents())
            if (e.id == 0 && e.phase == PointerPhase::Down) origin_ = e.position;
        if (!in.pointerHeld(0)) return;
        Vec2 drag = in.pointerPosition(0) - origin_;
        // A dead zone of 10 units, which also keeps a zero-length drag from being normalized.
        // Beyond it only the direction counts: a drag of (30, 40) gives (0.6, 0.8), which at speed
        // 6 is 3.6 along x and 4.8 along z per second.
        if (drag.length() < 10) return;
        Vec2 dir = drag.normalized();
        transform().translate(Vec3{dir.x, 0, dir.y} * (speed * world().time().deltaTime), Space::World);
    }

private:
    Vec2 origin_;
};

class DemoClock : public Component {
public:
    void start() override { startCoroutine(Tick()); }

private:
    Co Tick() {
        // The loop has no end of its own. Waiting comes first, so second 1 is logged after a
        // second has passed, not at the start.
        for (int second = 1;; ++second) {
            co_await wait(1.f);
            log::info("demo: second " + std::to_string(second) + ", roll " +
                      std::to_string(world().random().range(1, 7)));
        }
    }
};

class DemoGame : public SimGame {
public:
    void start(World& world, const Options&) override {
        world.registerScene("Demo", [this](World& w) {
            w.createObject("Ground")->transform().setLocalScale({20, 1, 30});
            // The boxes stand at x = -4, 0 and 4.
            for (int i = 0; i < 3; ++i) w.createObject("Box " + std::to_string(i))->transform().setPosition({i * 4.f - 4, 0.5f, 6});
            GameObject* r = w.createObject("Runner");
            runner_ = r->addComponent<DemoRunner>();
            w.createObject("Clock")->addComponent<DemoClock>();
        });
        world.loadScene("Demo");
    }
    bool reached(Until) const override { return false; }
    void summarize(Json& out) const override {
        // runner_ is set when the scene is built; without it the summary has no player field.
        if (!runner_) return;
        Vec3 p = runner_->transform().position();
        out["player"] = {{"x", p.x}, {"z", p.z}};
    }

private:
    Ref<DemoRunner> runner_;
};

}  // namespace

std::unique_ptr<SimGame> makeDemoGame() { return std::make_unique<DemoGame>(); }

}  // namespace sim
