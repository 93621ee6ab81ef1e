/*
 * Checks when entering a trigger is reported, how often and in what order. Tests compare the
 * recorded "self<other" calls, where one contact gives two entries, one from each object. The
 * entries appear as the world steps, so the effect of moving or switching an object is read after
 * the next step(). Overlaps are remembered between frames, which keeps a pair that stays together
 * silent until one of them is switched off and on again.
 */
#include "engine/core/template.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace physicstest;
using Calls = std::vector<std::string>;

TEST_F(PhysicsTest, EnterReachesBothObjectsOnceWhileTheyStayTogether) {
    box("Pad", {3, 1, 0}, {1, 2, 1}, true);
    CharacterController* player = character("Player", {0, 0, 0});
    step();
    EXPECT_TRUE(take().empty());
    player->move({2.8f, 0, 0});
    step();
    // At x = 2.8 the player's radius of 0.5 reaches 3.3, past the pad's near side at 2.5.
    EXPECT_EQ(take(), (Calls{"Pad<Player", "Player<Pad"}));
    player->move({0.1f, 0, 0});
    step(3);
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, SwitchingOffAndOnWhileInsideEntersAgainAndLeavingDropsTheOverlap) {
    BoxCollider* trap = box("Trap", {0, 1, 0}, {2, 2, 2}, true);
    CharacterController* player = character("Player", {5, 0, 0});
    player->move({-5, 0, 0});
    step();
    EXPECT_EQ(take().size(), 2u);

    // Off and on in one frame, as a re-arming trap does.
    trap->setEnabled(false);
    // No frame runs between the two calls, yet the toggle has to forget the overlap, so that the
    // player already inside counts as new.
    trap->setEnabled(true);
    step();
    EXPECT_EQ(take(), (Calls{"Trap<Player", "Player<Trap"}));

    player->gameObject().setActive(false);
    step();
    player->gameObject().setActive(true);
    // Becoming active again records nothing by itself; the entry waits for the next step.
    EXPECT_TRUE(take().empty());
    step();
    EXPECT_EQ(take(), (Calls{"Trap<Player", "Player<Trap"}));

    trap->setEnabled(false);
    step(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, StaticCollidersMeetNothingUntilOneOfThemMoves) {
    box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    // The underside is at 0.4 - 0.5 = -0.1 and the ground's top at 0, so the two overlap from the
    // start.
    BoxCollider* roller = box("Roller", {0, 0.4f, 0}, {1, 1, 1}, true);
    step(2);
    EXPECT_TRUE(take().empty());  // both never moved: as placed in a map
    roller->transform().setPosition({0.1f, 0.4f, 0});
    step();
    EXPECT_EQ(take(), (Calls{"Ground<Roller", "Roller<Ground"}));
}

TEST_F(PhysicsTest, FilteredLayersNeverEnter) {
    world.layers().setName(8, "Player");
    world.layers().setName(9, "Pickup");
    physics.setLayerCollision(8, 9, false);
    box("Coin", {0, 1, 0}, {1, 1, 1}, true, 9);
    // It shares the coin's place but not its filtered layer, so its entry shows that the player
    // did arrive there.
    box("Door", {0, 1, 0}, {1, 1, 1}, true, 0);
    CharacterController* player = character("Player", {3, 0, 0}, 8);
    player->move({-3, 0, 0});
    step(2);
    EXPECT_EQ(take(), (Calls{"Door<Player", "Player<Door"}));
}

TEST_F(PhysicsTest, FastBulletHitsThinWallsInPathOrderWithoutTunnelling) {
    struct Bullet : Component {
        Vec3 velocity;
        void update() override { transform().setPosition(transform().position() + velocity * world().time().deltaTime); }
        void onTriggerEnter(Collider&) override { gameObject().setActive(false); }  // gone at the first hit
    };
    box("Far", {12, 1, 0}, {0.1f, 2, 2});
    box("Near", {8, 1, 0}, {0.1f, 2, 2});
    SphereCollider* b = sphere("Bullet", {0, 1, 0}, 0.1f, true);
    b->gameObject().addComponent<Bullet>()->velocity = {30 * 60, 0, 0};  // 30 units a frame
    step(3);
    // One frame crosses the walls at 8 and 12. The far wall was created first, so this order
    // follows the path and not creation, and switching off at the first hit keeps the second from
    // being reported.
    EXPECT_EQ(take(), (Calls{"Near<Bullet", "Bullet<Near"}));  // never the far wall
    EXPECT_FALSE(b->gameObject().activeSelf());

    // A pooled bullet placed elsewhere does not sweep from where it was.
    b->transform().setPosition({-20, 1, 5});
    b->gameObject().setActive(true);
    b->gameObject().getComponent<Bullet>()->velocity = {0, 0, 60};
    step(3);
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, OrderOfCallsIsTheSameInEveryRun) {
    auto run = [] {
        Calls calls;
        World w;
        for (int i = 0; i < 6; ++i) {
            GameObject* o = w.createObject(std::string(1, static_cast<char>('A' + i)));
            // The offsets come out as 0, 0.2, 0.4, 0.1, 0.3 and 0, so the order along x differs
            // from the order of creation.
            o->transform().setPosition({static_cast<float>((i * 7) % 5) * 0.1f, 1, 0});
            auto* c = o->addComponent<BoxCollider>();
            c->setTrigger(true);
            o->addComponent<Contacts>()->calls = &calls;
        }
        GameObject* p = w.createObject("Player");
        p->transform().setPosition({4, 0, 0});
        p->addComponent<Contacts>()->calls = &calls;
        p->addComponent<CharacterController>()->move({-4, 0, 0});
        w.frame(kStep);
        return calls;
    };
    Calls first = run();
    // Six boxes give two calls each. The boxes have not moved, so they report nothing about one
    // another.
    EXPECT_EQ(first.size(), 12u);
    // C sits furthest towards the approaching player, yet A, created first, is expected to come
    // first.
    EXPECT_EQ(first.front(), "A<Player");
    EXPECT_EQ(run(), first);
}

TEST(PhysicsContent, ZeroOrNegativeSizesAreContentErrorsNamingTheObject) {
    World w;
    registerPhysicsTypes();
    struct Case {
        Json component;
        std::string place;
    };
    for (const Case& c : {Case{{{"type", "BoxCollider"}, {"size", {1, 0, 1}}}, "BoxCollider.size"},
                          Case{{{"type", "SphereCollider"}, {"radius", -1}}, "SphereCollider.radius"},
                          Case{{{"type", "CapsuleCollider"}, {"height", 0}}, "CapsuleCollider.height"}}) {
        Json node = {{"name", "Map"}, {"children", {{{"name", "Wall 3"}, {"components", {c.component}}}}}};
        // Compiled outside the try block: a bad size has to pass here and be reported when the
        // object is built.
        auto t = Template::compile(node, "Level/Stage 1", w.resources(), w.layers());
        try {
            w.instantiate(*t);
            ADD_FAILURE() << "no error for " << c.place;
        } catch (const ContentError& e) {
            // The error names the object by its path in the tree, not by the template name given
            // to compile().
            EXPECT_EQ(e.file(), "Map/Wall 3");
            EXPECT_EQ(e.place(), c.place);
        }
    }
    w.frame(kStep);  // the broken objects stay out of physics; nothing falls over
}
