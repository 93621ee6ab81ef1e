/*
 * Fires bullets, thrown projectiles and darts from muzzle transforms through the shared factory
 * and checks how each flight ends. A test puts targets in the world, steps once, creates the
 * projectile, sets its fields, then steps until it should have hit or left. Bullets and thrown
 * projectiles end up inactive and are handed out again by the next create call, while a dart
 * leaving the screen is destroyed. Tests therefore compare pointers for the first two and watch a
 * Ref for the dart.
 */
#include "engine/physics/rigidbody.h"
#include "engine/scene/camera.h"
#include "game/character/bullet_add_force.h"
#include "game/character/bullet_controller.h"
#include "game/character/darts.h"
#include "tests/game/player/weapon_fixture.h"

namespace {

using namespace playertest;

class ProjectilesTest : public WeaponWorld {
protected:
    CreateController* factory() { return CreateController::Instance(); }
    // Yaw 0 faces +z and yaw 90 faces +x, which sets the line of flight.
    Transform& muzzle(Vec3 at, float yaw) {
        Transform& t = world.createObject("Muzzle")->transform();
        t.setPosition(at);
        t.setRotation(Quat::euler(0, yaw, 0));
        return t;
    }
    // Three units tall from its base, so a shot at height 1 meets it.
    BoxCollider* block(const std::string& name, Vec3 at, const std::string& tag) {
        BoxCollider* c = box(name, at, {1, 3, 3}, kObstacle);
        c->gameObject().tag = tag;
        return c;
    }
};

TEST_F(ProjectilesTest, ABulletPassesThePlayerAndOtherTagsAndStopsAtABlock) {
    Dummy* player = dummy("Player", {3, 0, 0}, "Player", kPlayer);
    // On the enemy layer but without the enemy tag: a bullet that passes it is choosing by tag,
    // not by layer.
    Dummy* shielded = dummy("Ally", {5, 0, 0}, "Untagged", kEnemy);
    block("Wall", {9, 0, 0}, "Block");
    // At x 12 it lies within the 15 units of free flight, so it stays unhurt only because the wall
    // stops the bullet.
    Dummy* behind = dummy("Enemy behind", {12, 0, 0}, "Enemy", kEnemy);
    step();
    auto* bullet = factory()->CreateBullet<BulletController>(*engine::loadTemplate("Bullets/Bullet"),
                                                            muzzle({0, 1, 0}, 90), nullptr);
    ASSERT_NE(bullet, nullptr);
    bullet->tagCheck = "Enemy";
    bullet->damage = 2;
    bullet->speed = 30;
    step(30);  // half a second: 15 units if nothing stopped it
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    // The wall is 1 wide around x 9, so its near face is at 8.5; the tolerance allows for one
    // frame's travel of 0.5.
    EXPECT_NEAR(bullet->transform().position().x, 8.5f, 0.6f);
    EXPECT_EQ(player->hits + shielded->hits + behind->hits, 0);

    // Reused from the pool, it flies from its new muzzle, not from the wall it stopped at.
    auto* again = factory()->CreateBullet<BulletController>(*engine::loadTemplate("Bullets/Bullet"),
                                                           muzzle({12, 1, -4}, 0), &behind->transform());
    // Both pointers now name one object, so the fields set below replace those of the first shot.
    EXPECT_EQ(again, bullet);
    again->tagCheck = "Enemy";
    again->damage = 2;
    again->speed = 30;
    step(20);
    EXPECT_EQ(behind->hits, 1);
    EXPECT_FLOAT_EQ(behind->currentsValue, 98);
    EXPECT_FALSE(again->gameObject().activeSelf());
    GameObject* blood = world.findObject("Blood");
    ASSERT_NE(blood, nullptr);
    EXPECT_TRUE(blood->activeSelf());
}

TEST_F(ProjectilesTest, AThrownProjectileBurstsOnTheGroundAtHeightZeroAndIsReusedAtRest) {
    put("Fx/Poison", {{"name", "PoisonCloud"}});
    put("Bullets/Lob", {{"name", "Lob"},
                        {"active", false},
                        {"components",
                         {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}},
                          {{"type", "Rigidbody"}, {"mass", 1}},
                          {{"type", "BulletAddForce"}, {"poisonExplo", "Fx/Poison"}}}}});
    // The base at -0.5 plus a height of 0.5 puts the top surface exactly at height zero.
    BoxCollider* ground = box("Ground", {0, -0.5f, 0}, {40, 0.5f, 40}, kObstacle);
    ground->gameObject().tag = "Ground";
    step();
    Transform& from = muzzle({0, 3, 0}, 0);
    auto* lob = factory()->CreateBulletAddForce<BulletAddForce>(*engine::loadTemplate("Bullets/Lob"), from);
    ASSERT_NE(lob, nullptr);
    auto* body = lob->getComponent<Rigidbody>();
    body->setVelocity({2, 0, 1});
    // Stops at the burst, or after two seconds so that a projectile that never bursts fails the
    // next assertion instead of looping on.
    for (int i = 0; i < 120 && lob->gameObject().activeSelf(); ++i) step();
    ASSERT_FALSE(lob->gameObject().activeSelf());
    GameObject* cloud = world.findObject("PoisonCloud");
    ASSERT_NE(cloud, nullptr);
    EXPECT_FLOAT_EQ(cloud->transform().position().y, 0);
    EXPECT_NEAR(cloud->transform().position().x, lob->transform().position().x, 1e-4f);
    EXPECT_NEAR(cloud->transform().position().z, lob->transform().position().z, 1e-4f);
    // The sideways velocity must have carried it along, otherwise the x comparison above could
    // pass with both still at the muzzle.
    EXPECT_GT(cloud->transform().position().x, 0.5f);

    auto* again = factory()->CreateBulletAddForce<BulletAddForce>(*engine::loadTemplate("Bullets/Lob"), from);
    EXPECT_EQ(again, lob);
    // Read before another step, so gravity has added nothing yet: the speed of the first fall must
    // not carry over into the reuse.
    EXPECT_EQ(body->velocity(), Vec3::zero());
}

TEST_F(ProjectilesTest, AThrownProjectileThatHitsThePlayerHurtsAndBursts) {
    put("Fx/Poison", {{"name", "PoisonCloud"}});
    put("Bullets/Lob", {{"name", "Lob"},
                        {"active", false},
                        {"components",
                         {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}},
                          {{"type", "Rigidbody"}, {"mass", 1}},
                          {{"type", "BulletAddForce"}, {"poisonExplo", "Fx/Poison"}}}}});
    Dummy* player = dummy("Player", {0, 0, 0}, "Player", kPlayer);
    step();
    // With no velocity given it drops straight down from height 4 onto the player, the only
    // collider in this scene.
    auto* lob = factory()->CreateBulletAddForce<BulletAddForce>(*engine::loadTemplate("Bullets/Lob"), muzzle({0, 4, 0}, 0));
    lob->damage = 3;
    for (int i = 0; i < 120 && lob->gameObject().activeSelf(); ++i) step();
    EXPECT_FALSE(lob->gameObject().activeSelf());
    EXPECT_EQ(player->hits, 1);
    EXPECT_FLOAT_EQ(player->currentsValue, 97);
    ASSERT_NE(world.findObject("PoisonCloud"), nullptr);
}

TEST_F(ProjectilesTest, ADartLeavingTheScreenIsDestroyedEvenThoughItHitNothing) {
    world.input().setScreenSize(1080, 1920);
    GameObject* cam = world.createObject("Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 20, 0});
    cam->transform().setRotation(Quat::euler(90, 0, 0));  // looking straight down
    cam->addComponent<Camera>();
    put("Bullets/Dart", {{"name", "Dart"},
                         {"active", false},
                         {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.1}},
                                         {{"type", "Darts"}, {"speed", 20}}}}});
    auto* dart = factory()->CreateBulletDarts<Darts>(*engine::loadTemplate("Bullets/Dart"), muzzle({0, 1, 0}, 90),
                                                     muzzle({0, 1, 0}, 90));
    ASSERT_NE(dart, nullptr);
    // The Ref turns false once the object is destroyed, whereas the raw dart pointer would dangle;
    // after the loop below only the Ref may be used.
    Ref<GameObject> alive(&dart->gameObject());
    // Ten frames at speed 20 are about 3.3 units along +x, still under the camera.
    step(10);
    ASSERT_TRUE(alive);  // still in view
    EXPECT_TRUE(dart->gameObject().activeSelf());
    for (int i = 0; i < 120 && alive; ++i) step();
    EXPECT_FALSE(alive);
}

TEST_F(ProjectilesTest, DartsTurnByWholeDegreesFromMinusFiveToFour) {
    put("Bullets/Dart", {{"name", "Dart"}, {"active", false}, {"components", {{{"type", "Darts"}}}}});
    // A base yaw of 30 keeps results between 25 and 34, clear of the wrap at zero that would spoil
    // the subtraction.
    Transform& at = muzzle({1, 1, 1}, 30);
    std::set<int> offsets;
    // With ten equally likely offsets, the chance that 300 draws miss one of them is negligible.
    for (int i = 0; i < 300; ++i) {
        auto* dart = factory()->CreateBulletDarts<Darts>(*engine::loadTemplate("Bullets/Dart"), at, at);
        const float yaw = dart->transform().eulerAngles().y;
        const int offset = static_cast<int>(std::lround(yaw - 30));
        EXPECT_NEAR(yaw - 30, static_cast<float>(offset), 1e-3f);
        offsets.insert(offset);
        dart->gameObject().setActive(false);
    }
    EXPECT_EQ(*offsets.begin(), -5);
    EXPECT_EQ(*offsets.rbegin(), 4);
    // Smallest -5, largest 4 and ten distinct values together leave no gap in the range.
    EXPECT_EQ(offsets.size(), 10u);
}

}  // namespace
