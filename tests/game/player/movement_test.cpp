/*
 * Exercises a follower that eases towards a target, a mover that steps by speed and frame time,
 * and a component that runs numbered lists of calls for animations. The follow and move tests run
 * one frame first, so that start-up work and the frame time are in place, and then call the method
 * under test by hand. The animation tests go from listeners added in code to calls named in
 * content, and end with content that must be refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/anim_methods.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/character/move_controller.h"
#include "game/player/animation_event.h"
#include "game/player/base_follow.h"
#include "game/player/player_types.h"

namespace {

using engine::Vec3;

// Compares part by part with a small tolerance, because smoothing and rotation leave rounding
// errors.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The goal is the target plus the bonus on the followed axes. For a follower at the origin, the
// other axes come out as the bonus alone: X with smoothing 1 gives (4 + 1, 1, 1). The step then
// covers the smoothing's share of the way to that goal, with the share held between 0 and 1.
TEST(BaseFollow, FollowsTheChosenAxesBySmoothedSteps) {
    using Axis = BaseFollow::FollowAxis;
    struct Case {
        Axis axis;
        float smooth;
        Vec3 expected;  // from (0, 0, 0) towards a target at (4, 8, 12) with bonus (1, 1, 1)
    };
    // With XZ the goal is (4 + 1, 1, 12 + 1) = (5, 1, 13), so a smoothing of 0.5 from the origin
    // ends at (2.5, 0.5, 6.5).
    const Case cases[] = {
        {Axis::XZ, 2, {5, 1, 13}},      // clamped to 1: straight onto the point
        {Axis::XZ, 0, {0, 0, 0}},       // does not move
        {Axis::XZ, 0.5f, {2.5f, 0.5f, 6.5f}},
        {Axis::X, 1, {5, 1, 1}},
        {Axis::Y, 1, {1, 9, 1}},
        {Axis::YZ, 1, {1, 9, 13}},
        {Axis::XYZ, -1, {0, 0, 0}},     // clamped to 0
        {Axis::XYZ, 1, {5, 9, 13}},
    };
    for (const Case& c : cases) {
        // A fresh world per case puts the follower back at the origin, from which the expected
        // points are reckoned.
        engine::World world;
        auto* target = world.createObject("Target");
        target->transform().setPosition({4, 8, 12});
        auto* follow = world.createObject("Follower")->addComponent<BaseFollow>();
        follow->target = &target->transform();
        follow->followAxis = c.axis;
        follow->smoothFollow = c.smooth;
        // This frame lets the follower record its offset but must not move it, since the expected
        // points allow for a single step.
        world.frame(1.f / 60);
        SCOPED_TRACE(engine::enumName(c.axis) + " " + std::to_string(c.smooth));
        // The offset is the follower's place minus the target's, (0, 0, 0) - (4, 8, 12).
        expectNear(follow->offset, {-4, -8, -12});
        follow->FollowToTarget(1, 1, 1);
        expectNear(follow->transform().position(), c.expected);
    }
}

TEST(BaseFollow, WithoutATargetNothingMoves) {
    engine::World world;
    auto* follow = world.createObject("Follower")->addComponent<BaseFollow>();
    follow->transform().setPosition({1, 2, 3});
    world.frame(1.f / 60);
    follow->FollowToTarget(5, 5, 5);
    expectNear(follow->transform().position(), {1, 2, 3});
    // Without a target, FollowInAxis hands back its arguments, even though the follower itself
    // stands at (1, 2, 3).
    expectNear(follow->FollowInAxis(7, 8, 9), {7, 8, 9});
}

TEST(BaseFollow, AnUnknownAxisKeepsTheLastPointAndStillMoves) {
    engine::World world;
    auto* target = world.createObject("Target");
    target->transform().setPosition({4, 8, 12});
    auto* follow = world.createObject("Follower")->addComponent<BaseFollow>();
    follow->target = &target->transform();
    follow->smoothFollow = 0.5f;
    world.frame(1.f / 60);
    // Leaves (2, 2, 2) behind as targetPosition, the point that the call with the unknown axis
    // must fall back on.
    follow->FollowInAxis(2, 2, 2);
    follow->followAxis = static_cast<BaseFollow::FollowAxis>(9);  // a damaged or newer content value
    follow->FollowToTarget(1, 1, 1);
    expectNear(follow->targetPosition, {2, 2, 2});
    // Half of the way from the origin to the kept point (2, 2, 2).
    expectNear(follow->transform().position(), {1, 1, 1});
}

TEST(MoveController, MovesAlongItsOwnAxesBySpeedAndFrameTime) {
    engine::World world;
    // Both types go through the same base pointer and must move alike.
    for (bool behaviour : {false, true}) {
        auto* o = world.createObject("Bullet");
        MoveController* mover = behaviour ? o->addComponent<BehavierController>() : o->addComponent<MoveController>();
        mover->speed = 12;
        o->transform().setRotation(engine::Quat::euler(0, 90, 0));  // forward is +x
        world.time().timeScale = 0.5f;
        world.frame(0.1f);  // 0.05 s of game time
        // The direction is in the object's own axes: forward, turned by 90 degrees, points along
        // +x. The step is 12 * 0.05 = 0.6, where 0.05 is the 0.1 s frame at half time scale.
        mover->Move(Vec3::forward());
        expectNear(o->transform().position(), {0.6f, 0, 0});
        world.time().timeScale = 1;
    }
}

TEST(AnimationEvent, RunsTheNumberedEntryAndIgnoresOthers) {
    game::registerPlayerTypes();
    engine::World world;
    auto* events = world.createObject("Body")->addComponent<AnimationEvent>();
    std::vector<int> ran;
    // Three entries, of which number 1 gets no listener, so the test covers an empty entry as well
    // as numbers outside the range.
    events->action.resize(3);
    events->action[0].listeners.addListener([&] { ran.push_back(0); });
    events->action[2].listeners.addListener([&] { ran.push_back(2); });
    // As an animation calls it: the registered method with the event's argument.
    engine::AnimMethodFn invoke = engine::findAnimMethod(*events, engine::animMethodId("Invoke"));
    ASSERT_NE(invoke, nullptr);
    // The number arrives as a float. 2 and 0 run their listeners in the order called, 1 finds an
    // empty entry, and 3 and -1 lie outside 0 to 2 and are ignored.
    for (float idx : {2.f, 1.f, 3.f, -1.f, 0.f}) invoke(*events, {idx, ""});
    EXPECT_EQ(ran, (std::vector<int>{2, 0}));
}

// Stands for a gun model whose animation opens and closes the shooting window.
struct Muzzle : engine::Component {
    using Super = engine::Component;
    // Belongs to the test and must be set before Shot runs, because Shot uses it without a check.
    std::vector<std::string>* shots = nullptr;
    void Shot() { shots->push_back(gameObject().name); }
    static void animMethods(engine::AnimMethods& m) { m.add<&Muzzle::Shot>("Shot"); }
};

TEST(AnimationEvent, ContentNamesTheMethodsEachEntryCalls) {
    game::registerPlayerTypes();
    engine::registerAnimMethods<Muzzle>();
    engine::World world;
    // Entry 0 calls Shot on both children, the null makes entry 1 an empty one that keeps its
    // number, and entry 2 calls the right child alone. The objects are named relative to the
    // player.
    engine::Json node = {{"name", "Player"},
                         {"components", {{{"type", "AnimationEvent"},
                                          {"action", {engine::Json::array({{{"object", "Left"}, {"method", "Shot"}},
                                                                           {{"object", "Right"}, {"method", "Shot"}}}),
                                                      nullptr,
                                                      engine::Json::array({{{"object", "Right"}, {"method", "Shot"}}})}}}}},
                         {"children", {{{"name", "Left"}}, {{"name", "Right"}}}}};
    auto t = engine::Template::compile(node, "test", world.resources(), world.layers());
    engine::GameObject* player = world.instantiate(*t);
    std::vector<std::string> shots;
    // The muzzles are added after the player is instantiated, so an entry cannot have tied itself
    // to them while the content was being loaded.
    for (const char* side : {"Left", "Right"})
        player->transform().find(side)->gameObject().addComponent<Muzzle>()->shots = &shots;
    auto* events = player->getComponent<AnimationEvent>();
    ASSERT_EQ(events->action.size(), 3u);
    events->Invoke(0);
    events->Invoke(1);
    events->Invoke(2);
    // Entry 0 gives Left and Right in the order written, entry 1 adds nothing and entry 2 adds
    // Right.
    EXPECT_EQ(shots, (std::vector<std::string>{"Left", "Right", "Right"}));

    // A call whose object is gone is skipped.
    world.destroy(&player->transform().find("Left")->gameObject());
    // Lets the destruction finish before the entry is run again.
    world.frame(1.f / 60);
    shots.clear();
    events->Invoke(0);
    EXPECT_EQ(shots, std::vector<std::string>{"Right"});
}

TEST(AnimationEvent, AMalformedCallNamesItsPlace) {
    game::registerPlayerTypes();
    engine::World world;
    // The call has a method but no object, which must be refused on compiling and not left to fail
    // when the animation runs.
    engine::Json node = {{"name", "Player"},
                         {"components", {{{"type", "AnimationEvent"}, {"action", {engine::Json::array({{{"method", "Shot"}}})}}}}}};
    try {
        engine::Template::compile(node, "Weapon/AG_043", world.resources(), world.layers());
        FAIL() << "compiled";
    } catch (const engine::ContentError& e) {
        // The message has to carry both the source name given to compile and the missing key in
        // quotes, so that whoever edits the content can find the spot.
        EXPECT_NE(std::string(e.what()).find("Weapon/AG_043"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"object\""), std::string::npos) << e.what();
    }
}

}  // namespace
