/*
 * Checks raycasts, sphere overlaps and bounds in scenes whose distances can be worked out by hand.
 * Colliders sit on chosen layers, and queries select layers by a bit mask. The later tests move
 * objects, change their layer or let them fall, then step the world and ask again, so the answers
 * have to reflect the present state and not the one at creation.
 */
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

using namespace physicstest;

TEST_F(PhysicsTest, RaysStopAtTheFirstColliderOnTheirMask) {
    const int obstacle = 10, enemy = 11;
    box("Crate", {3, 1, 0}, {1, 2, 1}, false, 0);
    box("Wall", {5, 1, 0}, {1, 2, 4}, false, obstacle);
    box("Enemy", {8, 1, 0}, {1, 2, 1}, false, enemy);
    RaycastHit hit;
    // The mask 1 << 10 selects layer 10 alone, so the ray passes the crate on layer 0 and meets
    // the wall's near face at 5 - 0.5 = 4.5.
    ASSERT_TRUE(physics.raycast({0, 1, 0}, {1, 0, 0}, 20, 1u << obstacle, &hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    // Other layers do not block; the distance limit holds.
    ASSERT_TRUE(physics.raycast({0, 1, 0}, {1, 0, 0}, 20, 1u << enemy, &hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Enemy");
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {1, 0, 0}, 4, 1u << obstacle));
    // A zero direction counts as a miss, even with a mask that admits all layers.
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 0}, 4, ~0u));
}

TEST_F(PhysicsTest, RaysIgnoreSwitchedOffCollidersAndTriggersWhenAsked) {
    BoxCollider* wall = box("Wall", {2, 1, 0}, {1, 2, 1});
    box("Zone", {4, 1, 0}, {1, 2, 1}, true);
    wall->setEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 1, 0}, {1, 0, 0}, 10, ~0u, &hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");
    // With the wall disabled, the trigger is the one collider left on the ray, so ignoring
    // triggers leaves nothing to hit.
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {1, 0, 0}, 10, ~0u, &hit, QueryTriggers::Ignore));
}

TEST_F(PhysicsTest, SphereOverlapFindsShapesExactlyInCreationOrder) {
    const int enemy = 11;
    // Created out of distance order; one box only grazes the query's bounding box.
    sphere("C", {2.5f, 0, 0}, 0.6f, false, enemy);
    box("A", {0, 0, 2.9f}, {1, 1, 1}, false, enemy);
    // Its centre is 2.3 · √2 ≈ 3.25 away; less the radius of 0.2 that is 3.05, just beyond 3.
    sphere("Corner", {2.3f, 0, 2.3f}, 0.2f, false, enemy);  // inside the box around the query, outside the sphere
    object("D", {0, 0, -2.8f}, enemy)->addComponent<CapsuleCollider>()->setDirection(CapsuleDirection::Z);
    box("Other layer", {0, 0, 0}, {1, 1, 1}, false, 0);
    std::vector<Collider*> found;
    ASSERT_EQ(physics.overlapSphere({0, 0, 0}, 3, 1u << enemy, found), 3);
    EXPECT_EQ(found[0]->gameObject().name, "C");
    EXPECT_EQ(found[1]->gameObject().name, "A");
    EXPECT_EQ(found[2]->gameObject().name, "D");
}

TEST_F(PhysicsTest, BoundsFollowScaleAndRotation) {
    BoxCollider* b = box("Wall", {1, 2, 3}, {2, 1, 4});
    b->transform().setLocalScale({2, 1, 1});
    b->transform().setRotation(Quat::euler(0, 90, 0));
    Bounds bounds = b->bounds();
    // Scale applies in the box's own axes before the turn: {2, 1, 4} becomes {4, 1, 4}, and the
    // quarter turn swaps two equal edges. Scaling the turned box instead would give {8, 1, 2}.
    EXPECT_NEAR(bounds.size.x, 4, 1e-4f);
    EXPECT_NEAR(bounds.size.y, 1, 1e-4f);
    EXPECT_NEAR(bounds.size.z, 4, 1e-4f);
    EXPECT_NEAR(bounds.center.z, 3, 1e-4f);
}

TEST_F(PhysicsTest, MovingSpheresAreFoundByQueriesAndByEachOther) {
    const int bullets = 12;
    SphereCollider* a = sphere("A", {0, 1, 0}, 0.2f, true, bullets);
    SphereCollider* b = sphere("B", {3, 1, 3}, 0.2f, false, bullets);
    step();
    a->transform().setPosition({0.5f, 1, 0});  // both kinematic from now on
    b->transform().setPosition({3, 1, 2.5f});
    step();
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({3, 1, -5}, {0, 0, 1}, 20, 1u << bullets, &hit));
    EXPECT_EQ(hit.collider, b);
    // The ray starts at z = -5 and the sphere's near side is at 2.5 - 0.2 = 2.3.
    EXPECT_NEAR(hit.distance, 7.3f, 1e-3f);
    std::vector<Collider*> found;
    EXPECT_EQ(physics.overlapSphere({0, 1, 0}, 0.8f, 1u << bullets, found), 1);
    take();
    // Crossing paths in one step: the pair enters once.
    a->transform().setPosition({6, 1, 0});
    // Both paths cross {3, 1, 0} after 2.5 / 5.5 of the way, yet the spheres end more than 4 units
    // apart, so comparing end positions alone would miss the contact.
    b->transform().setPosition({3, 1, -3});
    step(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"A<B", "B<A"}));
}

TEST_F(PhysicsTest, QueriesFollowMovesLayerChangesAndFallingBodies) {
    const int obstacle = 10, enemy = 11;
    BoxCollider* door = box("Door", {3, 1, 0}, {1, 2, 1}, false, obstacle);
    BoxCollider* guard = box("Guard", {0, 1, 5}, {1, 2, 1}, false, enemy);
    BoxCollider* crate = box("Crate", {-5, 6, 0}, {1, 1, 1}, false, obstacle);
    crate->gameObject().addComponent<Rigidbody>();
    step();
    door->transform().setPosition({3, 1, 4});  // slides away from the ray, across the other one
    guard->gameObject().setLayer(obstacle);
    step();
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {1, 0, 0}, 10, 1u << obstacle, &hit));
    ASSERT_TRUE(physics.raycast({0, 1, 4}, {1, 0, 0}, 10, 1u << obstacle, &hit));
    EXPECT_EQ(hit.collider, door);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    std::vector<Collider*> found;
    // The guard has not moved, so this result depends on the layer change alone.
    EXPECT_EQ(physics.overlapSphere({0, 1, 5}, 0.5f, 1u << enemy, found), 0);
    ASSERT_EQ(physics.overlapSphere({0, 1, 5}, 0.5f, 1u << obstacle, found), 1);
    EXPECT_EQ(found[0], guard);
    step(45);  // the crate has fallen well below where it was: rays meet it where it is now
    float y = crate->transform().position().y;
    // The crate began at y = 6 with its underside at 5.5; below 4 the ray is clear of the place
    // where it started.
    ASSERT_LT(y, 4.f);
    ASSERT_TRUE(physics.raycast({-10, y, 0}, {1, 0, 0}, 20, 1u << obstacle, &hit));
    EXPECT_EQ(hit.collider, crate);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}
