/*
 * Builds small physics scenes and records what touches what. The placing helpers go through
 * object(), which attaches a recorder to each object, so trigger callbacks append to one shared
 * list in the order they run. A test places things, moves them, runs step() and reads the list
 * with take(), which empties it for the next phase.
 */
#pragma once
// A world with the physics system and helpers to place colliders, for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace physicstest {

using namespace engine;
constexpr float kStep = 1.f / 60.f;

// Writes "self<other" for every trigger call it gets.
struct Contacts : Component {
    // Not owned by the recorder; it must be set before a trigger call can arrive.
    std::vector<std::string>* calls = nullptr;
    void onTriggerEnter(Collider& other) override { calls->push_back(gameObject().name + "<" + other.gameObject().name); }
};

class PhysicsTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;  // outlives the world
    World world;
    Physics& physics = world.system<Physics>();

    GameObject* object(const std::string& name, Vec3 at, int layer = 0) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        o->setLayer(layer);
        o->addComponent<Contacts>()->calls = &calls;
        return o;
    }
    // `size` holds full edge lengths: a centre at 5.5 and an edge of 1 put the near face at 5.
    BoxCollider* box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false, int layer = 0) {
        auto* c = object(name, at, layer)->addComponent<BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return c;
    }
    SphereCollider* sphere(const std::string& name, Vec3 at, float radius, bool trigger = false, int layer = 0) {
        auto* c = object(name, at, layer)->addComponent<SphereCollider>();
        c->setRadius(radius);
        c->setTrigger(trigger);
        return c;
    }
    CharacterController* character(const std::string& name, Vec3 at, int layer = 0) {
        auto* c = object(name, at, layer)->addComponent<CharacterController>();
        c->setRadius(0.5f);
        c->setHeight(2);
        return c;
    }
    std::vector<std::string> take() {
        auto out = std::move(calls);
        // A moved-from vector has unspecified content, so it is emptied explicitly.
        calls.clear();
        return out;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.frame(kStep);
    }
};

}  // namespace physicstest
