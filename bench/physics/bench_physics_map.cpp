/*
 * Builds the arena that the physics, navigation and knife crowd benchmarks run in, and supplies
 * the components that keep it busy. The map is described as JSON, compiled to a template and
 * instantiated; the player, enemies and bullet pool are then created in code. In each frame
 * enemies head for the player, the runner circles, and the gun relaunches bullets that a trigger
 * contact has switched off. Enemies and runner share one timed target search, which adds its count
 * and time to a single static record. buildArena resets that record and returns a reference to it,
 * so a later build overwrites the earlier result.
 */
#include "bench/physics/bench_physics_map.h"

#include <chrono>
#include <cmath>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"

using namespace engine;

namespace benchphysics {
namespace {

// Enemies read the player from here in each update, so it must be set before the first frame. A
// second arena built while the first still runs would redirect the first one's enemies.
Arena gArena;

long long nanosSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
}

// The characters' periodic search: colliders on the target layer within reach that no obstacle
// hides from a point raised 1.5 above the searcher.
struct TargetSearch {
    float period = 0.1f, reach = 6, timer = 0;
    LayerMask targets = 0;
    // Both lists are kept between searches so that their capacity is reused and a warm search need
    // not grow them.
    std::vector<Collider*> found;
    std::vector<Transform*> visible;
    void tick(Component& self) {
        timer += self.world().time().deltaTime;
        if (timer < period) return;
        // The remainder is kept, so the average rate holds when the period is no multiple of the
        // frame. With a period of 0.02 and frames of 0.0167 the timer reaches 0.0333, searches and
        // keeps 0.0133. A call makes at most one search.
        timer -= period;
        auto t0 = std::chrono::steady_clock::now();
        Physics& physics = self.world().system<Physics>();
        Vec3 at = self.transform().position();
        visible.clear();
        physics.overlapSphere(at, reach, targets, found);
        for (Collider* c : found) {
            Vec3 to = c->transform().position();
            // The start is raised but the direction is not, so the ray runs 1.5 above the line
            // between the two positions. Pillars and walls stand 2 high and block it; traps are on
            // another layer and do not.
            if (!physics.raycast(at + Vec3{0, 1.5f, 0}, to - at, Vec3::distance(at, to), 1u << kObstacle))
                visible.push_back(&c->transform());
        }
        ++gArena.searches;
        gArena.queryNanos += nanosSince(t0);
    }
};

struct Enemy : Component {
    NavMeshAgent* agent = nullptr;
    TargetSearch search;
    void start() override {
        agent = getComponent<NavMeshAgent>();
        search.targets = 1u << kPlayer;
        search.found.reserve(8);
        search.visible.reserve(8);
    }
    void update() override {
        // Set anew in each frame because the player keeps moving, which keeps the path search at
        // work.
        agent->setDestination(gArena.player->transform().position());
        search.tick(*this);
    }
};

struct Runner : Component {
    CharacterController* body = nullptr;
    TargetSearch search;
    float angle = 0;
    void start() override {
        body = getComponent<CharacterController>();
        search.period = 0.02f;
        search.reach = 10;
        search.targets = 1u << kEnemy;
        // There is one capsule per enemy, so 256 holds the 200 enemies of the busy frame without
        // growing.
        search.found.reserve(256);
        search.visible.reserve(256);
    }
    void update() override {
        float dt = world().time().deltaTime;
        angle += dt * 0.4f;
        // At speed 6 and 0.4 radians per second the unhindered path is a circle of radius 6 / 0.4
        // = 15.
        body->move(Vec3{std::cos(angle), 0, std::sin(angle)} * (6 * dt));
        search.tick(*this);
    }
};

struct Bullet : Component {
    Vec3 velocity;
    void update() override { transform().setPosition(transform().position() + velocity * world().time().deltaTime); }
    // Switching itself off is how a bullet returns to the pool: Gun::update looks for inactive
    // ones.
    void onTriggerEnter(Collider&) override { gameObject().setActive(false); }
};

// Brings spent bullets back from the pool, from random points in random directions.
struct Gun : Component {
    // Filled by buildArena with inactive bullets, so the gun's first update launches all of them
    // at once.
    std::vector<GameObject*> pool;
    void update() override {
        Random& r = world().random();
        for (GameObject* b : pool) {
            if (b->activeSelf()) continue;
            b->transform().setPosition({r.range(-18.f, 18.f), 1, r.range(-28.f, 28.f)});
            float a = r.range(0.f, 6.2831853f);
            b->getComponent<Bullet>()->velocity = Vec3{std::cos(a), 0, std::sin(a)} * 18.f;
            // Switched on last, so the bullet becomes active with its new position and velocity.
            b->setActive(true);
        }
    }
};

struct Trap : Component {
    Vec3 base;
    float phase = 0;
    void start() override { base = transform().position(); }
    void update() override {
        // The pose is computed from the total time and the stored base, not from the last pose, so
        // errors don't add up. The factor 2 makes the trap turn 180 degrees per second.
        float t = static_cast<float>(world().time().time) * 2 + phase;
        transform().setPosition(base + Vec3{std::sin(t) * 1.5f, 0, 0});
        transform().setRotation(Quat::euler(0, t * 90, 0));
    }
    // Lets the template's "phase" key set the field, which keeps the traps out of step with each
    // other.
    static void reflect(Fields<Trap>& f) { f("phase", &Trap::phase); }
};

Json box(const std::string& name, Vec3 at, Vec3 size, const char* layer, bool trigger = false) {
    return {{"name", name},
            {"layer", layer},
            {"position", {at.x, at.y, at.z}},
            {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}, {"isTrigger", trigger}}}}};
}

}  // namespace

Json mapTemplate() {
    Json children = Json::array();
    // Centred at -0.5 and 1 thick, so its top lies at y = 0, where the characters are placed.
    Json ground = box("Ground", {0, -0.5f, 0}, {40, 1, 60}, "Default");
    ground["tag"] = "Ground";
    children.push_back(ground);
    children.push_back(box("Wall N", {0, 1, 30.5f}, {42, 2, 1}, "Obstacle"));
    children.push_back(box("Wall S", {0, 1, -30.5f}, {42, 2, 1}, "Obstacle"));
    children.push_back(box("Wall E", {20.5f, 1, 0}, {1, 2, 60}, "Obstacle"));
    children.push_back(box("Wall W", {-20.5f, 1, 0}, {1, 2, 60}, "Obstacle"));
    for (int i = 0; i < 30; ++i) {
        // Five columns by six rows; the integer division picks the row. For i = 7, column 2 and
        // row 1 give x = 0 and z = -13.5, so the pillar stands at (1.5, -11.5).
        float x = static_cast<float>(i % 5) * 7.5f - 15, z = static_cast<float>(i / 5) * 9 - 22.5f;
        children.push_back(box("Pillar " + std::to_string(i), {x + 1.5f, 1, z + 2}, {1.5f, 2, 1.5f}, "Obstacle"));
    }
    for (int i = 0; i < 20; ++i) {
        float x = static_cast<float>(i % 4) * 9 - 13.5f, z = static_cast<float>(i / 4) * 11 - 22;
        Json trap = box("Trap " + std::to_string(i), {x, 0.5f, z}, {2, 1, 0.4f}, "Trap", true);
        // The tag says "Obstacle" while the layer stays "Trap". Collision rules and ray masks go
        // by the layer.
        trap["tag"] = "Obstacle";
        trap["components"].push_back({{"type", "BenchTrap"}, {"phase", i * 0.7}});
        children.push_back(trap);
    }
    return {{"name", "Map"}, {"components", {{{"type", "NavMeshSurface"}}}}, {"children", children}};
}

Arena& buildArena(World& world, int enemies, int bullets) {
    gArena = {};
    registerPhysicsTypes();
    registerNavTypes();
    ClassRegistry::add<Trap>("BenchTrap");
    // The map's boxes refer to layers by name, so the names are set before the template is
    // compiled.
    Layers& layers = world.layers();
    layers.setName(kPlayer, "Player");
    layers.setName(kEnemy, "Enemy");
    layers.setName(kObstacle, "Obstacle");
    layers.setName(kBullet, "Bullet");
    layers.setName(kTrap, "Trap");
    Physics& physics = world.system<Physics>();
    // Bullets switch off on any trigger contact, so without this they would put each other out. It
    // also spares up to 179,700 pairs among 600 bullets.
    physics.setLayerCollision(kBullet, kBullet, false);
    physics.setLayerCollision(kEnemy, kEnemy, false);

    auto map = Template::compile(mapTemplate(), "bench map", world.resources(), layers);
    gArena.map = world.instantiate(*map);

    gArena.player = world.createObject("Player");
    gArena.player->setLayer(kPlayer);
    gArena.player->transform().setPosition({0, 0, 0});
    gArena.player->addComponent<CharacterController>();
    gArena.player->addComponent<Runner>();

    Random& r = world.random();
    for (int i = 0; i < enemies; ++i) {
        GameObject* e = world.createObject("Enemy " + std::to_string(i));
        e->setLayer(kEnemy);
        e->transform().setPosition({r.range(-18.f, 18.f), 0, r.range(-28.f, 28.f)});
        auto* body = e->addComponent<CapsuleCollider>();
        body->setCenter({0, 1, 0});
        body->setRadius(0.4f);
        auto* agent = e->addComponent<NavMeshAgent>();
        agent->radius = 0.4f;
        agent->setSpeed(3);
        agent->stoppingDistance = 1.5f;
        e->addComponent<Enemy>();
    }

    auto* gun = world.createObject("Gun")->addComponent<Gun>();
    for (int i = 0; i < bullets; ++i) {
        GameObject* b = world.createObject("Bullet");
        b->setLayer(kBullet);
        b->tag = "Bullet";
        auto* s = b->addComponent<SphereCollider>();
        s->setRadius(0.1f);
        s->setTrigger(true);
        b->addComponent<Bullet>();
        b->setActive(false);
        gun->pool.push_back(b);
    }
    return gArena;
}

}  // namespace benchphysics
