#pragma once
// A world with real physics and tweens for the level object tests: objects are built inactive,
// set up, then switched on, as a template instance would be.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace leveltest {

constexpr float kStep = 1.f / 60.f;

// Counts the trigger entries its object gets from colliders tagged `tag`, with the time of the last.
struct EntryProbe : engine::Component {
    std::string tag;
    int entries = 0;
    std::vector<double> times;
    void onTriggerEnter(engine::Collider& other) override {
        if (!other.compareTag(tag)) return;
        ++entries;
        times.push_back(world().time().time);
    }
};

class LevelWorld : public ::testing::Test {
protected:
    engine::World world;
    engine::Physics& physics = world.system<engine::Physics>();

    // An inactive object; switch it on with setActive(true) once its components are set.
    engine::GameObject* inactive(const std::string& name, engine::Vec3 at, const std::string& tag = "Untagged") {
        engine::GameObject* o = world.createObject(name);
        o->setActive(false);
        o->tag = tag;
        o->transform().setPosition(at);
        return o;
    }
    engine::BoxCollider* box(engine::GameObject* o, engine::Vec3 size, bool trigger) {
        auto* c = o->addComponent<engine::BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return c;
    }
    // The player's body: a character controller tagged "Player", active.
    engine::CharacterController* player(engine::Vec3 at) {
        engine::GameObject* o = inactive("Player", at, "Player");
        auto* c = o->addComponent<engine::CharacterController>();
        c->setRadius(0.5f);
        c->setHeight(2);
        o->setActive(true);
        return c;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.frame(kStep);
    }
    void seconds(float s) { step(static_cast<int>(s / kStep + 0.5f)); }
};

}  // namespace leveltest
