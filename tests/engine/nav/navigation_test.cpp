/*
 * Runs navigation on small maps made of box colliders and checks the mesh, path queries and
 * agents' walks. The fixture builds a Map object carrying a NavMeshSurface, and the tests add
 * walls and agents, give destinations and step frames while watching positions. Others call
 * Navigation directly for paths and walkable distances. The NavContent tests use maps compiled
 * from JSON instead, to cover setting off during instantiation, reusing a mesh and reporting a map
 * without walkable ground.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_types.h"
#include "engine/nav/navigation.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_types.h"
#include "tests/support/frame_step.h"

using namespace engine;

namespace {

class NavTest : public ::testing::Test {
protected:
    World world;
    // Declared after world because its initialiser uses it; members are built in order of
    // declaration.
    Navigation& nav = world.system<Navigation>();
    GameObject* map = nullptr;

    void SetUp() override {
        map = world.createObject("Map");
        map->addComponent<NavMeshSurface>();
        // One unit thick and centred at -0.5, so the walking surface is y = 0, reaching 15 units
        // from the origin each way.
        solid("Ground", {0, -0.5f, 0}, {30, 1, 30})->gameObject().tag = "Ground";
    }
    // Adds a box under Map, the object that carries the surface. The position is the box's centre,
    // so a wall 2 high is placed at y = 1 to stand on the ground.
    BoxCollider* solid(const std::string& name, Vec3 at, Vec3 size) {
        GameObject* o = world.createObject(name, &map->transform());
        o->transform().setPosition(at);
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(size);
        return c;
    }
    // Makes an agent outside the Map hierarchy. It has no destination until the test gives it one.
    NavMeshAgent* agent(Vec3 at, float speed = 4) {
        GameObject* o = world.createObject("Agent");
        o->transform().setPosition(at);
        auto* a = o->addComponent<NavMeshAgent>();
        a->setSpeed(speed);
        return a;
    }
    // Runs until every agent has arrived or the frames run out; calls `each` after every frame.
    template <class Each>
    bool walk(const std::vector<NavMeshAgent*>& agents, int frames, Each&& each) {
        for (int i = 0; i < frames; ++i) {
            world.frame(kStep);
            // Called before the arrival test, so the frame in which the last agent arrives is
            // observed too.
            each();
            if (std::all_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->hasArrived(); })) return true;
        }
        return false;
    }
    bool walk(const std::vector<NavMeshAgent*>& agents, int frames) {
        return walk(agents, frames, [] {});
    }
};

TEST_F(NavTest, AgentWalksAroundAnObstacleToItsDestination) {
    // Covers x from -0.5 to 0.5 and z from -6 to 6, squarely between the start and the goal.
    solid("Wall", {0, 1, 0}, {1, 2, 12});
    NavMeshAgent* a = agent({-5, 0, 0});
    world.frame(kStep);
    ASSERT_TRUE(a->setDestination({5, 0, 0}));
    float widest = 0;
    bool inside = false;
    ASSERT_TRUE(walk({a}, 600, [&] {
        Vec3 p = a->transform().position();
        widest = std::max(widest, std::fabs(p.z));
        // Collected over every frame, since a walk through the wall would leave no trace in the
        // final position.
        inside |= std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6;
    }));
    Vec3 p = a->transform().position();
    EXPECT_NEAR(p.x, 5, 0.1f);
    EXPECT_NEAR(p.z, 0, 0.1f);
    // The wall ends at 6 and the agent's radius is 0.5, which makes 6.5, less 0.1 of tolerance.
    EXPECT_GE(widest, 6.4f);  // round the end of the wall, a radius clear of it
    EXPECT_FALSE(inside);
    EXPECT_EQ(nav.buildCount(), 1);
}

TEST_F(NavTest, PathQueryTurnsAtTheWallsEndAndTheStraightWalkStopsAtTheWall) {
    solid("Wall", {0, 1, 0}, {1, 2, 12});
    std::vector<Vec3> corners;
    // No frame has run yet, so the query itself must work on the solids just created. Starting at
    // z = 1 makes the end at z = 6 the nearer one, which settles the side the path takes.
    ASSERT_TRUE(nav.findPath({-5, 0, 1}, {5, 0, 1}, corners));
    // The two ends and at least one turn between them.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, -5, 0.1f);
    EXPECT_NEAR(corners.back().x, 5, 0.1f);
    EXPECT_NEAR(corners.back().z, 1, 0.1f);
    // The turns go round the near end of the wall (z = 6 plus the agent's radius).
    for (size_t i = 1; i + 1 < corners.size(); ++i) EXPECT_GE(corners[i].z, 6.3f) << i;

    EXPECT_NEAR(nav.walkableDistance({-5, 0, 1}, {5, 0, 1}), 4.5f - 0.5f, 0.35f);  // the wall's face less a radius
    EXPECT_NEAR(nav.walkableDistance({-5, 0, 8}, {5, 0, 8}), 10, 0.01f);          // past its end, all the way
}

TEST_F(NavTest, PathQueryFailsIntoAWalledRoomAndOffTheMesh) {
    // A closed room round (8, 8).
    solid("N", {8, 1, 11}, {7, 2, 1});
    // The four walls overlap at their corners, so no gap is left to slip through.
    solid("S", {8, 1, 5}, {7, 2, 1});
    solid("W", {5, 1, 8}, {1, 2, 7});
    solid("E", {11, 1, 8}, {1, 2, 7});
    // Starts with a point in it, so that an empty list afterwards proves a failed query clears it.
    std::vector<Vec3> corners{{1, 2, 3}};
    EXPECT_FALSE(nav.findPath({-5, 0, -5}, {8, 0, 8}, corners));
    EXPECT_TRUE(corners.empty());
    // The ground ends at 15, so this goal is off the mesh altogether.
    EXPECT_FALSE(nav.findPath({-5, 0, -5}, {60, 0, 60}, corners));
    // The same start reaches an open goal, so the failures above come from their goals.
    EXPECT_TRUE(nav.findPath({-5, 0, -5}, {-5, 0, 5}, corners));
}

TEST_F(NavTest, IgnoredDoorKeepsTheWayWhileItsColliderBlocksTheBody) {
    // A wall across the map with a doorway at x = 0, and a door in the doorway.
    solid("Wall L", {-8.5f, 1, 0}, {13, 2, 1});
    // The walls end at x = -2 and x = 2, leaving a doorway 4 wide that the door fills.
    solid("Wall R", {8.5f, 1, 0}, {13, 2, 1});
    BoxCollider* door = solid("Door", {0, 1, 0}, {4, 2, 0.5f});
    // Ignore leaves the door out of the mesh only; its collider still stops bodies.
    door->gameObject().addComponent<NavMeshModifier>()->mode = NavMeshModifierMode::Ignore;
    NavMeshAgent* walker = agent({0, 0, -5});
    GameObject* body = world.createObject("Player");
    body->transform().setPosition({0, 0, -3});
    auto* cc = body->addComponent<CharacterController>();

    // Unhindered this would end at z = 1. The door's face is at -0.25 and the controller's own
    // radius keeps it further back.
    cc->move({0, 0, 4});
    EXPECT_LT(body->transform().position().z, -0.7f);  // the door stops the body
    world.frame(kStep);
    ASSERT_TRUE(walker->setDestination({0, 0, 6}));
    // The door's collider is still enabled here: the agent follows the mesh and is not stopped by
    // it.
    EXPECT_TRUE(walk({walker}, 600));  // the mesh goes through the doorway

    door->setEnabled(false);  // unlocked
    float before = body->transform().position().z;
    // The disabled collider lets the body through at once, with no frame in between.
    cc->move({0, 0, 4});
    EXPECT_NEAR(body->transform().position().z, before + 4, 1e-3f);
}

TEST_F(NavTest, WithoutTheModifierTheDoorClosesTheWay) {
    solid("Wall L", {-8.5f, 1, 0}, {13, 2, 1});
    solid("Wall R", {8.5f, 1, 0}, {13, 2, 1});
    solid("Door", {0, 1, 0}, {4, 2, 0.5f});
    NavMeshAgent* walker = agent({0, 0, -5});
    world.frame(kStep);
    // True only means that the request was taken; the goal lies behind the closed door and is not
    // reached.
    ASSERT_TRUE(walker->setDestination({0, 0, 6}));
    EXPECT_FALSE(walk({walker}, 300));
    EXPECT_LT(walker->transform().position().z, 0);
}

TEST_F(NavTest, FiftyAgentsConvergeWithoutOverlapping) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        // Fifty even steps round a circle of radius 10 put neighbours about 1.26 apart, so no two
        // overlap at the start.
        float a = static_cast<float>(i) * 6.2831853f / 50;
        agents.push_back(agent({std::cos(a) * 10, 0, std::sin(a) * 10}, 3));
    }
    world.frame(kStep);
    for (NavMeshAgent* a : agents) {
        // They cannot all stand on one point, so each may stop a unit short.
        a->stoppingDistance = 1;
        a->setDestination({0, 0, 0});  // as enemies close in on the player
    }
    float closest = 1e9f;
    // The result is not checked, because the outer agents of the crowd may not arrive. The
    // callback compares each pair once, 1225 pairs a frame, and keeps the smallest distance of the
    // whole walk.
    walk(agents, 480, [&] {
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t k = i + 1; k < agents.size(); ++k)
                closest = std::min(closest, Vec3::distance(agents[i]->transform().position(), agents[k]->transform().position()));
    });
    EXPECT_GT(closest, 0.95f);  // two radii of 0.5 apart
    float farthest = 0;
    for (NavMeshAgent* a : agents) farthest = std::max(farthest, a->transform().position().length());
    EXPECT_LT(farthest, 6.5f);  // closed in from 10, packed round the point
}

TEST_F(NavTest, RequestsOfOneFrameAreServedOverTheNextFrames) {
    nav.maxRequestsPerFrame = 16;
    std::vector<NavMeshAgent*> agents;
    // A grid of ten by four, x from -5 to 4 and z from -8 to -2.
    for (int i = 0; i < 40; ++i) agents.push_back(agent({static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10) * 2 - 8}));
    world.frame(kStep);
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->setDestination({0, 0, 10}));
    auto pending = [&] {
        return std::count_if(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->pathPending(); });
    };
    // Asking only queues the request; none is served before a frame runs.
    EXPECT_EQ(pending(), 40);
    world.frame(kStep);
    world.frame(kStep);
    // Two frames take at most 2 * 16 = 32 of the 40 requests, so at least 8 must still wait.
    EXPECT_GE(pending(), 8);  // 32 handed over, some of them still being searched
    for (int i = 0; i < 5; ++i) world.frame(kStep);
    EXPECT_EQ(pending(), 0);
}

TEST_F(NavTest, AgentStandingInATrapFromItsStartEntersIt) {
    struct Hurt : Component {
        int hits = 0;
        // Adds 1 for a collider tagged Obstacle and 0 for any other, so touching something else
        // does not count.
        void onTriggerEnter(Collider& other) override { hits += other.compareTag("Obstacle"); }
    };
    BoxCollider* trap = solid("Spikes", {2, 0.5f, 2}, {2, 1, 2});
    // As a trigger the box reports contact without blocking.
    trap->setTrigger(true);
    trap->gameObject().tag = "Obstacle";
    GameObject* enemy = world.createObject("Enemy");
    enemy->transform().setPosition({2, 0, 2});
    enemy->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
    enemy->addComponent<NavMeshAgent>();
    auto* hurt = enemy->addComponent<Hurt>();
    // The enemy has no destination and stands at the trap's centre, so the entry must come from
    // the overlap itself and not from movement.
    world.frame(kStep);
    EXPECT_EQ(hurt->hits, 1);  // though it has not moved yet
}

TEST_F(NavTest, DisabledAgentStopsWhereItIs) {
    NavMeshAgent* a = agent({-8, 0, 0});
    world.frame(kStep);
    a->setDestination({8, 0, 0});
    // 40 frames at speed 4 cover less than 3 of the 16 units, so the agent is still on its way
    // when it is disabled.
    for (int i = 0; i < 40; ++i) world.frame(kStep);
    Vec3 at = a->transform().position();
    EXPECT_GT(at.x, -7);
    a->setEnabled(false);
    for (int i = 0; i < 30; ++i) world.frame(kStep);
    // Compared exactly: a disabled agent must not drift at all.
    EXPECT_EQ(a->transform().position(), at);
    a->setEnabled(true);
    for (int i = 0; i < 30; ++i) world.frame(kStep);
    EXPECT_NEAR(Vec3::distance(a->transform().position(), at), 0, 0.05f);
    // Disabling dropped the destination, so enabling the agent again does not resume the walk.
    EXPECT_FALSE(a->hasDestination());
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST(NavContent, AgentAskingWhileItsMapWakesUpGetsTheWholeMap) {
    // An enemy that sets off as soon as it is enabled, placed in the map before the wall.
    struct SetOff : Component {
        // Runs while the map is still being instantiated. The path must nevertheless take in the
        // wall, which comes after the enemy in the list of children.
        void onEnable() override { getComponent<NavMeshAgent>()->setDestination({5, 0, 0}); }
    };
    World w;
    // The types must be registered before the template is compiled, since the JSON refers to them
    // by name.
    registerPhysicsTypes();
    registerNavTypes();
    ClassRegistry::add<SetOff>("SetOff");
    Json map = {{"name", "Stage"},
                {"components", {{{"type", "NavMeshSurface"}}}},
                {"children",
                 {{{"name", "Ground"}, {"tag", "Ground"}, {"position", {0, -0.5, 0}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}}}},
                  {{"name", "Enemy"}, {"position", {-5, 0, 0}}, {"components", {{{"type", "NavMeshAgent"}}, {{"type", "SetOff"}}}}},
                  {{"name", "Wall"}, {"position", {0, 1, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {1, 2, 12}}}}}}}}};
    auto stage = Template::compile(map, "Level/Stage 3", w.resources(), w.layers());
    Transform& enemy = *w.instantiate(*stage)->transform().find("Enemy");
    bool throughWall = false;
    for (int i = 0; i < 600; ++i) {
        w.frame(kStep);
        Vec3 p = enemy.position();
        // Stays true once set, so a single frame inside the wall fails the test.
        throughWall |= std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6;
    }
    EXPECT_FALSE(throughWall);
    EXPECT_NEAR(enemy.position().x, 5, 0.1f);
}

TEST(NavContent, ReloadedMapReusesItsMeshAndABrokenMapIsAContentError) {
    World w;
    registerPhysicsTypes();
    registerNavTypes();
    Json map = {{"name", "Stage"},
                {"components", {{{"type", "NavMeshSurface"}}}},
                {"children",
                 {{{"name", "Ground"}, {"tag", "Ground"}, {"position", {0, -0.5, 0}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}}}},
                  {{"name", "Crate"}, {"position", {2, 0.5, 2}}, {"components", {{{"type", "BoxCollider"}}}}}}}};
    auto stage = Template::compile(map, "Level/Stage 1", w.resources(), w.layers());
    for (int load = 0; load < 3; ++load) {
        GameObject* o = w.instantiate(*stage);
        w.frame(kStep);
        EXPECT_TRUE(w.system<Navigation>().hasMesh());
        w.destroy(o);
        // Lets the destroyed map go before the next copy is made.
        w.frame(kStep);
    }
    // Three loads of the same template share one build, so the mesh outlives the map object it was
    // built for.
    EXPECT_EQ(w.system<Navigation>().buildCount(), 1);

    map["children"][0]["tag"] = "Untagged";  // nothing to walk on
    map["name"] = "Stage 2";
    auto broken = Template::compile(map, "Level/Stage 2", w.resources(), w.layers());
    // Outside the try block: instantiating succeeds, and the error comes from the next frame.
    w.instantiate(*broken);
    try {
        w.frame(kStep);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        // The error gives the name of the map's root object, not the path passed to compile.
        EXPECT_EQ(e.file(), "Stage 2");
        EXPECT_EQ(e.place(), "NavMeshSurface");
        EXPECT_NE(e.problem().find("walkable"), std::string::npos);
    }
}

}  // namespace
