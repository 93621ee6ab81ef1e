// The bombs, the magic bolt and the meteor: what ends them and what they leave behind.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/camera.h"
#include "game/enemies/bullet_bomb.h"
#include "game/enemies/bullet_magic.h"
#include "game/enemies/enemy_types.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace {

using namespace enemytest;

// Keeps the real player at (30, 0, 30), well away from the origin where the projectiles are set
// off, so only a test that moves it there can hurt it. With health at 100, damage reads directly
// as the amount missing.
class EnemyProjectiles : public EnemyWorld {
protected:
    EnemyProjectiles() {
        game::registerEnemyTypes();
        registerPhysicsTypes();
        // The blast template holds nothing but a name, so an explosion shows up simply as an
        // object called "Boom" in the world.
        world.resources().put<Template>(
            "FX/Boom", Template::compile({{"name", "Boom"}}, "test", world.resources(), world.layers()));
        player->maxValue = player->currentsValue = 100;
        player->transform().setPosition({30, 0, 30});
    }
    // A bomb at `at` flying along +x; with `gravity` off it stays at its height.
    BulletBomb* bomb(Vec3 at, float speed = 0) {
        GameObject* o = world.createObject("Bomb");
        // Built while inactive so that speed and bombExplotion are already set when the bomb
        // becomes active.
        o->setActive(false);
        o->transform().setPosition(at);
        o->addComponent<SphereCollider>()->setTrigger(true);
        auto* body = o->addComponent<Rigidbody>();
        body->setUseGravity(false);
        auto* b = o->addComponent<BulletBomb>();
        b->speed = speed;
        b->bombExplotion = ResourceRef<Template>("FX/Boom", world.resources().load<Template>("FX/Boom"));
        o->setActive(true);
        return b;
    }
    // Returns the collider with its object still inactive, so the ground touches nothing until
    // touch() switches it on.
    Collider* ground() {
        GameObject* g = world.createObject("Ground");
        g->tag = "Ground";
        g->setActive(false);
        return g->addComponent<BoxCollider>();
    }
    // Sets off a fresh ground contact: the ground's collider comes on over the bomb.
    void touch(Collider* g, Vec3 at) {
        // Switching off and stepping ends any earlier contact. Without that step the ground would
        // still count as touching, and turning it on again would not be a new entry.
        g->gameObject().setActive(false);
        step();
        g->transform().setPosition(at);
        g->gameObject().setActive(true);
        step();
    }
};

// Follows bounceTime down to the burst: the first contact leaves 1, the second leaves 0, and the
// third finds no bounces left and ends the bomb.
TEST_F(EnemyProjectiles, ABombBouncesTwiceAndBurstsOnTheThirdGroundContactWithTheBlastLow) {
    BulletBomb* b = bomb({0, 3, 0});
    Collider* g = ground();
    Rigidbody* body = b->getComponent<Rigidbody>();
    for (int bounce = 1; bounce <= 2; ++bounce) {
        SCOPED_TRACE(bounce);
        // Clears the speed left from the previous bounce, so the upward velocity checked below can
        // only come from this contact.
        body->setVelocity({});
        touch(g, b->transform().position());
        step();  // the push acts in the next physics step
        ASSERT_NE(world.findObject("Bomb"), nullptr);
        EXPECT_EQ(b->bounceTime, 2 - bounce);
        EXPECT_GT(body->velocity().y, 1) << "pushed up off the ground";
    }
    EXPECT_EQ(world.findObject("Boom"), nullptr);
    // Read before the last contact, because that contact destroys the bomb. Only x is compared
    // with it; the blast's height is the fixed kExplosionHeight, however high the bomb was.
    const Vec3 at = b->transform().position();
    touch(g, at);
    EXPECT_EQ(world.findObject("Bomb"), nullptr);
    GameObject* boom = world.findObject("Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_FLOAT_EQ(boom->transform().position().y, BulletBomb::kExplosionHeight);
    EXPECT_NEAR(boom->transform().position().x, at.x, 0.05f);
}

TEST_F(EnemyProjectiles, ABombThatLeavesTheScreenIsGoneAndStillExplodes) {
    // A portrait screen seen by a camera looking straight down, which makes x the short way out.
    world.input().setScreenSize(1080, 1920);
    GameObject* cam = world.createObject("Camera");
    cam->addComponent<Camera>();
    cam->transform().setPosition({0, 20, 0});
    cam->transform().setEulerAngles({90, 0, 0});
    bomb({0, 1, 0}, 40);  // flies along +x, off the narrow side of the screen within a second
    int frames = 0;
    // The cap ends the loop if the bomb never leaves; frames then reaches 120 and the check below
    // fails.
    while (world.findObject("Bomb") && frames < 120) {
        step();
        ++frames;
    }
    EXPECT_LT(frames, 120);
    EXPECT_NE(world.findObject("Boom"), nullptr);
}

// Something tagged "Player" that cannot be hurt: the bouncing bomb flies on, the other bursts.
TEST_F(EnemyProjectiles, OnAPlayerThatCannotBeHurtOnlyTheGroundBombBursts) {
    // The decoy carries the tag and a collider but no health component, so a projectile finds a
    // "Player" with nothing to damage.
    GameObject* decoy = world.createObject("Decoy");
    decoy->tag = "Player";
    decoy->setActive(false);
    decoy->addComponent<BoxCollider>();
    for (bool bouncing : {true, false}) {
        SCOPED_TRACE(bouncing ? "BulletBomb" : "BulletBomb2");
        GameObject* o = world.createObject("Bomb");
        o->transform().setPosition({0, 1, 0});
        o->addComponent<SphereCollider>()->setTrigger(true);
        o->addComponent<Rigidbody>()->setUseGravity(false);
        if (bouncing)
            o->addComponent<BulletBomb>()->speed = 0;
        else
            o->addComponent<BulletBomb2>()->speed = 0;
        // Lets the bomb exist for a step before the decoy appears on it, so the contact is a fresh
        // entry.
        step();
        decoy->transform().setPosition({0, 1, 0});
        decoy->setActive(true);
        step(2);
        EXPECT_EQ(world.findObject("Bomb") != nullptr, bouncing);
        // The bouncing bomb survives its case and has to be removed, or the next case's lookup of
        // "Bomb" would find it instead of the new one.
        if (GameObject* left = world.findObject("Bomb")) world.destroy(left);
        decoy->setActive(false);
        step();
    }
    EXPECT_FLOAT_EQ(player->currentsValue, 100);
}

// One hit per entry: standing inside does not hurt again, stepping out and back in does.
TEST_F(EnemyProjectiles, APoisonPatchHurtsOncePerEntryAndIsGoneAfterItsTime) {
    // Starts outside the patch, which sits at the origin, so that moving in later counts as an
    // entry.
    player->transform().setPosition({20, 0, 20});
    GameObject* patch = world.createObject("Patch");
    patch->setActive(false);
    patch->addComponent<BoxCollider>()->setTrigger(true);
    auto* toxic = patch->addComponent<ToxicBomDamageOverTime>();
    toxic->timeAlive = 2;
    toxic->damage = 1;
    patch->setActive(true);
    step();
    player->transform().setPosition({0, -0.5f, 0});
    // Half a second inside spans many steps, yet costs a single point: 100 - 1 = 99. A per-step
    // hit would take far more.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(player->currentsValue, 99);
    player->transform().setPosition({20, 0, 20});
    step(2);
    player->transform().setPosition({0, -0.5f, 0});
    step(2);
    EXPECT_FLOAT_EQ(player->currentsValue, 98);
    // One step, 0.5 s, four steps and now 1.5 s add up to just over the timeAlive of 2.
    seconds(1.5f);
    EXPECT_EQ(world.findObject("Patch"), nullptr);
}

// The bolt starts unrotated and flies along +z towards the player 3 away. At speed 10 that takes
// about 0.3 s, so the limit of 60 steps only matters if it misses.
TEST_F(EnemyProjectiles, AMagicBoltThatHitsThePlayerHurtsAndEndsInOneStepWithOneLogLine) {
    player->transform().setPosition({0, 0, 3});
    GameObject* o = world.createObject("Bolt");
    o->transform().setPosition({0, 1, 0});
    o->addComponent<SphereCollider>()->setTrigger(true);
    auto* bolt = o->addComponent<BulletMagic1>();
    bolt->damage = 2;
    bolt->speed = 10;
    log::Capture capture;
    for (int i = 0; i < 60 && world.findObject("Bolt"); ++i) step();
    EXPECT_EQ(world.findObject("Bolt"), nullptr);
    EXPECT_FLOAT_EQ(player->currentsValue, 98);
    // A single line shows that the hit was handled once; a second contact before the bolt was gone
    // would log the name again.
    EXPECT_EQ(capture.count("name: Player"), 1u);
}

// Brackets the five-second lifetime with looks at 4.9 s and 5.1 s. The player stands right under
// the rock, so a landing would show as lost health.
TEST_F(EnemyProjectiles, AMeteorStillFallingAfterFiveSecondsIsGoneWithoutAHit) {
    player->transform().setPosition({0, 0, 0});
    GameObject* m = world.createObject("Meteor");
    m->setActive(false);
    GameObject* rock = world.createObject("Rock", &m->transform());
    rock->transform().setLocalPosition({0, 50, 0});
    rock->addComponent<SphereCollider>()->setTrigger(true);
    GameObject* warning = world.createObject("Warning", &m->transform());
    auto* meteor = m->addComponent<BulletMagic2>();
    meteor->speed = 10;  // a fall far longer than the meteor lives
    meteor->thienThach = &rock->transform();
    meteor->warningCircle = warning;
    m->setActive(true);
    seconds(4.9f);
    ASSERT_NE(world.findObject("Meteor"), nullptr);
    // The rock has come down by less than 10 of its 50 units, so what removes the meteor next is
    // its age and not a landing.
    EXPECT_GT(rock->transform().position().y, 40);
    seconds(0.2f);
    EXPECT_EQ(world.findObject("Meteor"), nullptr);
    EXPECT_FLOAT_EQ(player->currentsValue, 100);
}

}  // namespace
