/*
 * Lays out box colliders on the player, enemy and obstacle layers, then runs the world frame by
 * frame, so derived tests meet real contacts.
 */
#pragma once
// A world with real physics, named layers and helpers to place characters, targets and walls.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"

namespace playertest {

using namespace engine;

class PlayerWorld : public ::testing::Test {
protected:
    static constexpr int kPlayer = 8, kEnemy = 9, kObstacle = 10;
    World world;
    // Initialised from world, so it must stay declared after it.
    Physics& physics = world.system<Physics>();

    PlayerWorld() {
        world.layers().setName(kPlayer, "Player");
        world.layers().setName(kEnemy, "Enemy");
        world.layers().setName(kObstacle, "Obstacle");
    }
    LayerMask mask(std::initializer_list<std::string_view> names) { return world.layers().mask(names); }

    // A standing box, its feet on the ground at `at`.
    BoxCollider* box(const std::string& name, Vec3 at, Vec3 size, int layer) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        o->setLayer(layer);
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(size);
        // Raises the collider by half its height: with size.y 2 the centre is at 1 and the box
        // spans 0 to 2 above the object's origin.
        c->setCenter({0, size.y / 2, 0});
        return c;
    }
    BoxCollider* enemy(const std::string& name, Vec3 at) { return box(name, at, {1, 2, 1}, kEnemy); }
    BoxCollider* wall(const std::string& name, Vec3 at, Vec3 size) { return box(name, at, size, kObstacle); }
    // The defaults run one sixtieth of a second, so step(30) covers half a second.
    void step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) world.frame(dt);
    }
};

}  // namespace playertest
