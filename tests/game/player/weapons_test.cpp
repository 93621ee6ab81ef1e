/*
 * Runs guns, bullets, the player's weapon holder and gun pick-ups in a stepped physics world, with
 * weapon templates built in code instead of loaded from content. A test usually writes the saved
 * weapon number first and then builds a player, because the holder reads that number as the player
 * becomes active. Shots are checked through the bullet objects they leave in the world, and
 * changes of gun through the child counts of the three hand points. The save, the bullet pool and
 * the upgrade value are shared static state, so tests that loop over cases reset what they touch
 * and step once after destroying objects.
 */
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/physics/rigidbody.h"
#include "game/character/bullet_add_force.h"
#include "game/character/bullet_controller.h"
#include "game/character/gun.h"
#include "game/character/weapon_player.h"
#include "game/player/data_item_take_gun.h"
#include "game/player/gun_items.h"
#include "game/player/item_take_guns.h"
#include "game/player/weapon_event_anim.h"
#include "game/save/data_upgrade_item_menu.h"
#include "game/save/utils.h"
#include "tests/game/player/weapon_fixture.h"

namespace {

using namespace playertest;

// Yaw in degrees of the direction between two points, for comparison with a bullet's own yaw.
float headingTo(Vec3 from, Vec3 to) { return Quat::lookRotation(to - from).eulerAngles().y; }
// Smallest angle between two headings, in degrees, so that values on either side of the 0/360 seam
// compare as close. For 350 and 10: 340 + 540 = 880, which leaves 160 after the modulo, and 160 -
// 180 = -20 gives 20. The 540 keeps the dividend positive for two angles in 0 to 360, as fmod
// takes the sign of its dividend.
float angleDiff(float a, float b) {
    float d = std::fmod(a - b + 540.f, 360.f) - 180.f;
    return std::fabs(d);
}

class WeaponsTest : public WeaponWorld {
protected:
    // Registers the guns under the paths the code under test loads them from, so this has to
    // happen before a player or a pick-up asks for one. The muzzle counts matter: the first test
    // expects one bullet for each muzzle.
    WeaponsTest() {
        put("Weapon/Pistol", gunModel("Pistol", "Pistols", 1, 1, 0.3f));
        put("Weapon/Sniper", gunModel("Sniper", "Sniper", 2, 6, 0.9f));
        put("Weapon/Shorty", gunModel("Shorty", "Shorty", 3, 2, 0.5f));
        // The Rectangle is the special gun with a time limit: the four seconds set here are what
        // the countdown test measures in steps.
        Json timed = gunModel("Rectangle", "Rectangle", 1, 3, 0.2f);
        timed["components"][0]["timeAlive"] = 4;
        put("Weapon/Rectangle", timed);
        // Each gun model carries its own name as animatorName, so a controller has to exist under
        // the same name for the holder to give to the player's animator.
        for (const char* name : {"Pistol", "Sniper", "Shorty", "Rectangle"})
            world.resources().put<AnimatorController>(
                std::string("Animator/") + name,
                AnimatorController::parse({{"states", {{{"name", "Idle"}, {"length", 1}, {"loop", true}}}}}, name));
    }

    // Collects the bullets now in the world. The tests index the result in firing order, so bullet
    // i is expected to be the i-th one shot.
    std::vector<BulletController*> activeBullets() {
        std::vector<BulletController*> out;
        for (BulletController* b : world.findAll<BulletController>()) out.push_back(b);
        return out;
    }

    // The player: a character with three hand points and an animator, holding a WeaponPlayer.
    struct Player {
        Dummy* body;
        WeaponPlayer* weapons;
        Animator* animator;
    };
    // Builds the player while its object is inactive, because activation is what equips the stored
    // gun. By then the animator and the hand points must be in place, and the saved weapon number
    // must already be written. Tests can inspect the equipped gun right after this returns,
    // without a step.
    Player player(Vec3 at = {}) {
        GameObject* o = world.createObject("Player");
        o->setActive(false);
        o->tag = "Player";
        o->setLayer(kPlayer);
        o->transform().setPosition(at);
        o->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
        auto* body = o->addComponent<Dummy>();
        auto* animator = world.createObject("Body", &o->transform())->addComponent<Animator>();
        auto* w = o->addComponent<WeaponPlayer>();
        w->anim = animator;
        // The order is relied on: index 0 is the main hand for single models, while 1 and 2 are
        // the left and right hands for the pair of pistols.
        for (const char* hand : {"Hand", "LeftHand", "RightHand"})
            w->gun.emplace_back(&world.createObject(hand, &o->transform())->transform());
        o->setActive(true);
        return {body, w, animator};
    }
};

// The target stands at 45 degrees from the guns, while the Sniper's two muzzles point at -10 and
// 10 degrees and the Shorty's three at -20, 0 and 20. An aimed bullet therefore cannot be mistaken
// for one that just followed its muzzle.
TEST_F(WeaponsTest, ThreeMusslesFireStraightAndTwoAimAtTheTarget) {
    Dummy* target = dummy("Target", {8, 0, 8}, "Enemy", kEnemy);
    struct Case {
        const char* gun;
        int muzzles;
        bool aims;
    };
    for (Case c : {Case{"Weapon/Shorty", 3, false}, Case{"Weapon/Sniper", 2, true}}) {
        SCOPED_TRACE(c.gun);
        // The pool is static and outlives a case, so it is emptied to keep the second gun from
        // drawing on bullets destroyed after the first.
        ObjectPooling::dic_PoolingObject.clear();
        GameObject* model = world.instantiate(*engine::loadTemplate(c.gun));
        Gun* gun = model->getComponent<Gun>();
        ASSERT_NE(gun, nullptr);
        gun->Shot("Enemy", gun->projectileSpawn, &target->transform());
        std::vector<BulletController*> bullets = activeBullets();
        ASSERT_EQ(bullets.size(), static_cast<size_t>(c.muzzles));
        for (int i = 0; i < c.muzzles; ++i) {
            Transform& muzzle = *gun->projectileSpawn[i];
            const float heading = bullets[i]->transform().eulerAngles().y;
            // The expected heading is measured from the muzzle and not from the gun's centre,
            // since the muzzles sit apart and each aimed bullet has its own line to the target.
            const float expected = c.aims ? headingTo(muzzle.position(), target->transform().position())
                                          : muzzle.eulerAngles().y;
            EXPECT_LT(angleDiff(heading, expected), 0.1f) << "bullet " << i;
            EXPECT_EQ(bullets[i]->tagCheck, "Enemy");
            EXPECT_FLOAT_EQ(bullets[i]->speed, 30);
        }
        // The bullets go before the next case, and the step follows so that its count starts from
        // none.
        for (BulletController* b : bullets) world.destroy(&b->gameObject());
        world.destroy(model);
        step();
    }
}

// The upgrade is added to a bullet at the moment of firing and not to the gun, so held->damage
// stays 1 throughout. The shot before the purchase carries 1, the one after it 1.4.
TEST_F(WeaponsTest, ThePlayersBulletsCarryTheDamageUpgradeReadWhenFiredAndAnEnemysGunNever) {
    Player p = player();
    Gun* held = p.weapons->primaryGun.get();
    ASSERT_TRUE(held);
    // The same model in an enemy's hands: a gun no player's holder made.
    Gun* enemys = world.instantiate(*engine::loadTemplate("Weapon/Pistol"))->getComponent<Gun>();
    held->Shot("Enemy", held->projectileSpawn, nullptr);
    DataUpgradeItemMenu::SetValueUpgradeDamage(0.4f);
    held->Shot("Enemy", held->projectileSpawn, nullptr);
    // Fired after the upgrade was bought, so a bonus applied to guns in general would show up in
    // this third bullet.
    enemys->Shot("Player", enemys->projectileSpawn, nullptr);
    std::vector<BulletController*> bullets = activeBullets();
    ASSERT_EQ(bullets.size(), 3u);
    EXPECT_FLOAT_EQ(bullets[0]->damage, held->damage);
    EXPECT_FLOAT_EQ(bullets[1]->damage, held->damage + 0.4f);
    EXPECT_EQ(bullets[2]->tagCheck, "Player");
    EXPECT_FLOAT_EQ(bullets[2]->damage, enemys->damage) << "the bought upgrade made the enemy hurt more";
}

// Nothing is saved here, so the weapon number reads as 0, the pistols. They are the special case
// of the holder: one model in each side hand and an empty main hand.
TEST_F(WeaponsTest, TheStoredPistolIsTwoModelsAndTheRightOneFires) {
    Player p = player();
    Transform* hand = p.weapons->gun[0].get();
    Transform* left = p.weapons->gun[1].get();
    Transform* right = p.weapons->gun[2].get();
    EXPECT_EQ(hand->childCount(), 0);
    ASSERT_EQ(left->childCount(), 1);
    ASSERT_EQ(right->childCount(), 1);
    Gun* firing = p.weapons->primaryGun.get();
    ASSERT_NE(firing, nullptr);
    // Both models are guns, but the one in the right hand is the one registered as primary gun and
    // as the character's current gun.
    EXPECT_EQ(&firing->transform(), right->child(0));
    EXPECT_EQ(p.body->currentGun.get(), firing);
    EXPECT_FLOAT_EQ(p.body->timeDelayAttack, 0.3f);
    EXPECT_EQ(p.animator->controllerAsset(), world.resources().load<AnimatorController>("Animator/Pistol").get());

    // The same pistol as a picked-up item is one model in the main hand.
    p.weapons->LoadGun(0, true);
    // The counts are taken after a step, to give the removal of the old pair time to take effect.
    step();
    EXPECT_EQ(left->childCount(), 0);
    EXPECT_EQ(right->childCount(), 0);
    ASSERT_EQ(hand->childCount(), 1);
    EXPECT_EQ(&p.weapons->primaryGun->transform(), hand->child(0));
}

// A gun other than the stored pistols fills the main hand only. Its fireRate of 0.9 becomes the
// character's pause between attacks, and its animatorName picks the controller.
TEST_F(WeaponsTest, AStoredGunIsOneModelAndSetsTheAttackPauseAndAnimationSet) {
    Utils::SetIndexWeapon(2);  // the sniper
    Player p = player();
    ASSERT_EQ(p.weapons->gun[0]->childCount(), 1);
    EXPECT_EQ(p.weapons->gun[1]->childCount(), 0);
    EXPECT_EQ(p.weapons->gun[2]->childCount(), 0);
    EXPECT_NE(dynamic_cast<Sniper*>(p.body->currentGun.get()), nullptr);
    EXPECT_FLOAT_EQ(p.body->timeDelayAttack, 0.9f);
    EXPECT_EQ(p.animator->controllerAsset(), world.resources().load<AnimatorController>("Animator/Sniper").get());
}

TEST_F(WeaponsTest, AStoredNumberThatNamesNoGunFallsBackToThePistols) {
    for (int stored : {13, -1, 99}) {
        SCOPED_TRACE(stored);
        Utils::SetIndexWeapon(stored);
        // Capturing has to begin before the player is built, because the message is logged while
        // the stored gun is being equipped.
        log::Capture capture;
        Player p = player();
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"Index weapon null"});
        ASSERT_NE(p.body->currentGun.get(), nullptr);
        EXPECT_NE(dynamic_cast<Pistols*>(p.body->currentGun.get()), nullptr);
        EXPECT_EQ(p.weapons->gun[1]->childCount(), 1);
        EXPECT_EQ(p.weapons->gun[2]->childCount(), 1);
        EXPECT_EQ(Utils::GetIndexWeapon(), stored);  // the save is left as it is

        // Later requests for such a number change nothing.
        Gun* held = p.body->currentGun.get();
        // The fallback belongs to creation. A later request for an unknown number must keep the
        // very same gun object, not swap it for a new pistol.
        p.weapons->LoadGun(13, true);
        EXPECT_EQ(p.body->currentGun.get(), held);
        world.destroy(&p.body->gameObject());
        step();
    }
}

// The countdown gives back what creation gave: the stored gun, or the pistols when the stored
// number names no gun (the special gun is not left in the hands for the rest of the level).
TEST_F(WeaponsTest, ASpecialGunsCountdownRestoresTheStoredGunOrThePistols) {
    // 2 is the sniper, a single model in the main hand; 99 names no gun, so its player starts with
    // the pair of pistols. The two cases cover both ways the hands can be filled again.
    for (int stored : {2, 99}) {
        SCOPED_TRACE(stored);
        Utils::SetIndexWeapon(stored);
        Player p = player();
        // The pick-up for the Rectangle (number 10), shown since the player does not own it.
        GameObject* pickup = world.createObject("Pickup");
        // Kept inactive until its index, isShow and spawn point are set, since the pick-up decides
        // from them whether to appear.
        pickup->setActive(false);
        // The box is one unit wide, so it spans x from 2.5 to 3.5 and leaves the player at the
        // origin outside until the test moves it in.
        pickup->transform().setPosition({3, 0, 0});
        auto* box = pickup->addComponent<BoxCollider>();
        box->setTrigger(true);
        box->setSize({1, 2, 1});
        auto* item = pickup->addComponent<ItemTakeGuns>();
        item->index = 10;
        item->isShow = true;
        item->postionSpawn = &world.createObject("Spawn", &pickup->transform())->transform();
        pickup->setActive(true);
        step();
        ASSERT_TRUE(pickup->activeSelf());
        // The single child is the gun model put on display at the spawn point.
        ASSERT_EQ(item->postionSpawn->childCount(), 1);

        // Moving the body into the trigger is the whole act of taking the gun; the step lets
        // physics report the contact.
        p.body->transform().setPosition({3, 0, 0});
        step();
        EXPECT_NE(dynamic_cast<Rectangle*>(p.body->currentGun.get()), nullptr);
        EXPECT_EQ(p.weapons->gun[0]->child(0)->gameObject().name, "Rectangle");
        // With its collider off, the pick-up cannot be taken a second time, and the zero scale
        // hides it without deactivating the object.
        EXPECT_FALSE(box->enabled());
        EXPECT_EQ(pickup->transform().localScale(), Vec3::zero());
        EXPECT_TRUE(pickup->activeSelf());  // the countdown runs on it

        // Four seconds are 240 steps. After 235 the special gun must still be held, and after 245
        // it must be gone; the margin of five steps on each side absorbs the steps around the
        // pick-up itself.
        step(60 * 4 - 5);
        EXPECT_NE(dynamic_cast<Rectangle*>(p.body->currentGun.get()), nullptr);
        step(10);
        if (stored == 2) {
            EXPECT_NE(dynamic_cast<Sniper*>(p.body->currentGun.get()), nullptr);
            // The attack pause has to come back too, or the sniper would keep the Rectangle's 0.2.
            EXPECT_FLOAT_EQ(p.body->timeDelayAttack, 0.9f);
            EXPECT_EQ(p.weapons->gun[0]->childCount(), 1);
        } else {
            EXPECT_NE(dynamic_cast<Pistols*>(p.body->currentGun.get()), nullptr) << "the special gun stayed";
            // The main hand must be emptied as well, or the Rectangle would remain beside the
            // restored pair.
            EXPECT_EQ(p.weapons->gun[0]->childCount(), 0);
            EXPECT_EQ(p.weapons->gun[1]->childCount(), 1);
            EXPECT_EQ(p.weapons->gun[2]->childCount(), 1);
        }
        world.destroy(&p.body->gameObject());
        world.destroy(pickup);
        step();
    }
}

// The cases follow one rule: the pick-up appears when the gun is not owned and either isShow or
// the saved flag is set. Ownership wins over both.
TEST_F(WeaponsTest, ThePickUpShowsOnceAfterAContinueAndNeverForAnOwnedGun) {
    struct Case {
        bool owned, isShow, flag;
        bool shown;
    };
    const Case cases[] = {
        {false, false, false, false}, {false, false, true, true}, {false, true, false, true},
        {true, true, true, false},    {true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "owned " << c.owned << " isShow " << c.isShow << " flag " << c.flag);
        // A fresh store for each case drops the ownership and the flag left by the one before.
        Store::instance().openInMemory();
        if (c.owned) Utils::UnlockWeapon(11);
        DataItemTakeGun::SetIsShowItemTakeGun(c.flag ? 1 : 0);
        put("Weapon/Shorty", gunModel("Shorty", "Shorty", 3, 2, 0.5f));
        GameObject* pickup = world.createObject("Pickup");
        auto* item = pickup->addComponent<ItemTakeGuns>();
        item->index = 11;
        item->isShow = c.isShow;
        item->postionSpawn = &world.createObject("Spawn", &pickup->transform())->transform();
        step();
        EXPECT_EQ(pickup->activeSelf(), c.shown);
        // The flag reads 0 afterwards in every case, even where an owned gun kept the pick-up
        // hidden, so one continue cannot show a second pick-up later.
        EXPECT_EQ(DataItemTakeGun::IsShowItemTakeGun(), 0);
        world.destroy(pickup);
        step();
    }
}

// The events at 0.1 s and 0.3 s call Shot and EndShot on the component beside the animator, which
// turn isShot on and off. The samples lie well away from both times, so a frame of rounding does
// not matter.
TEST_F(WeaponsTest, TheWeaponAnimationOpensAndClosesTheShootingWindow) {
    world.resources().put<AnimatorController>(
        "Animator/Shoot", AnimatorController::parse({{"states", {{{"name", "Shoot"}, {"length", 0.5}, {"loop", true}}}},
                                                     {"events",
                                                      {{{"state", "Shoot"}, {"time", 0.1}, {"method", "Shot"}},
                                                       {{"state", "Shoot"}, {"time", 0.3}, {"method", "EndShot"}}}}},
                                                    "Shoot"));
    GameObject* body = world.createObject("Body");
    auto* window = body->addComponent<WeaponEventAnim>();
    auto* animator = body->addComponent<Animator>();
    ASSERT_TRUE(animator->setController("Shoot"));
    animator->play("Shoot");
    EXPECT_EQ(Singleton<WeaponEventAnim>::Instance(), window);
    std::vector<bool> open;
    // Entry i is recorded after i + 1 steps, so open[3] is the state at 4/60 s.
    for (int i = 0; i < 30; ++i) {  // 0.5 s at 60 frames
        step();
        open.push_back(window->isShot);
    }
    EXPECT_FALSE(open[3]);   // 0.067 s
    EXPECT_TRUE(open[10]);   // 0.18 s
    EXPECT_FALSE(open[20]);  // 0.35 s
}

// ShotAddForce takes no target, so the gun has to find the player at the origin by itself. The
// sideways push is 1.3 times the distance times the vector to the player, so it grows with the
// square of the distance, while the upward push grows in proportion.
TEST_F(WeaponsTest, ALobIsThrownAtThePlayerHarderTheFartherItIs) {
    put("Bullets/Lob", {{"name", "Lob"},
                        {"active", false},
                        {"components",
                         {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}},
                          {{"type", "Rigidbody"}, {"mass", 1}, {"useGravity", false}},
                          {{"type", "BulletAddForce"}}}}});
    Json lobber = gunModel("Poison", "Poison", 1, 4, 1);
    // A lob comes from a prefab of its own. Its body has mass 1 and no gravity, so the velocity
    // after one step is simply force times 1/60.
    lobber["components"][0]["bulletAddForcePrefab"] = "Bullets/Lob";
    put("Weapon/Poison", lobber);
    player({0, 0, 0});
    for (float distance : {5.f, 10.f}) {
        SCOPED_TRACE(distance);
        ObjectPooling::dic_PoolingObject.clear();
        GameObject* model = world.instantiate(*engine::loadTemplate("Weapon/Poison"), Vec3{distance, 0, 0}, Quat::identity());
        Gun* gun = model->getComponent<Gun>();
        // If the upgrade were added, the lob's damage would be 5 instead of 4.
        DataUpgradeItemMenu::SetValueUpgradeDamage(1);  // not added to a lob
        gun->ShotAddForce();
        BulletAddForce* lob = nullptr;
        for (BulletAddForce* b : world.findAll<BulletAddForce>()) lob = b;
        ASSERT_NE(lob, nullptr);
        EXPECT_FLOAT_EQ(lob->damage, 4);
        step();  // the push lasts one physics step of 1/60 s
        // At distance 5, c is 6.5, giving v.x = -0.54 and v.y = 2.06. At distance 10, c is 13,
        // giving v.x = -2.17 and v.y = 4.12.
        const float c = 1.3f * distance;
        const Vec3 v = lob->getComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(v.x, c * -distance / 60, 0.01f);
        EXPECT_NEAR(v.y, 19 * c / 60, 0.01f);
        EXPECT_NEAR(v.z, 0, 0.01f);
        world.destroy(&lob->gameObject());
        world.destroy(model);
        step();
    }
}

}  // namespace
