// The shipped player, pet and hats: what the scene gets when it places "Player/Player".
#include <gtest/gtest.h>

#include <cmath>

#include "apps/common/register_types.h"
#include "engine/anim/animator.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/storage/store.h"
#include "game/character/gun.h"
#include "game/character/weapon_player.h"
#include "game/player/hats_controller.h"
#include "game/player/pet_controller.h"
#include "game/player/pet_find_nearest.h"
#include "game/player/player_controller.h"
#include "game/save/data_hats.h"
#include "game/save/utils.h"
#include "tests/support/shipped_content.h"

namespace {

using namespace engine;

class ShippedPlayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { apps::registerAllTypes(); }
    void SetUp() override { Store::instance().openInMemory(); }

    GameObject* spawn(const std::string& path) {
        auto t = loadTemplate(path);
        EXPECT_TRUE(t) << path;
        return t ? world.instantiate(*t) : nullptr;
    }
    Transform* find(GameObject& root, const std::string& path) { return root.transform().find(path); }

    World world{testsupport::shippedContentDir()};
};

TEST_F(ShippedPlayer, HoldsTheStoredGunFindsTheHudStickAndWearsTheStoredHat) {
    GameObject* hud = world.createObject("Joystick");
    auto* stick = hud->addComponent<Joystick>();
    hud->setActive(false);  // the HUD shows it when play starts
    DataHats::SetIndexHat(3);

    GameObject* p = spawn("Player/Player");
    ASSERT_TRUE(p);
    // The stick moves the player; the agent waits for the walk out of a cleared map.
    EXPECT_FALSE(p->getComponent<NavMeshAgent>()->enabled());
    world.frame(1.f / 60);
    auto* player = p->getComponent<PlayerController>();
    ASSERT_TRUE(player);
    EXPECT_EQ(p->tag, "Player");
    EXPECT_EQ(player->joystick.get(), stick);

    // The stored pistol: a model in each side hand, the right one fires.
    Transform* hand1 = find(*p, "GunHolder/Hand1");
    Transform* hand2 = find(*p, "GunHolder/Hand2");
    ASSERT_TRUE(hand1 && hand2);
    ASSERT_EQ(hand2->childCount(), 1);
    EXPECT_EQ(hand1->childCount(), 1);
    EXPECT_EQ(player->currentGun.get(), hand2->child(0)->gameObject().getComponent<Gun>());
    EXPECT_FLOAT_EQ(player->timeDelayAttack, player->currentGun->fireRate);
    EXPECT_NE(p->getComponent<Animator>()->controllerAsset()->path.find("PlayerPistol"), std::string::npos);

    Transform* hat = find(*p, "Body/Hips/Head/HatPoint");
    ASSERT_TRUE(hat);
    ASSERT_EQ(hat->childCount(), 1);
    EXPECT_EQ(hat->child(0)->gameObject().name, "hat_3");
}

TEST_F(ShippedPlayer, WithNothingStoredThePlayerWearsTheFirstHat) {
    GameObject* p = spawn("Player/Player");
    Transform* hat = find(*p, "Body/Hips/Head/HatPoint");
    ASSERT_EQ(hat->childCount(), 1);
    EXPECT_EQ(hat->child(0)->gameObject().name, "hat_0");
}

TEST_F(ShippedPlayer, EightHatsFromZeroAndTheHatStepStaysWithinThem) {
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(HatsController::HatExists(n));
        EXPECT_TRUE(spawn("Hats/hat_" + std::to_string(n)));
    }
    EXPECT_FALSE(HatsController::HatExists(8));

    GameObject* p = spawn("Player/Player");
    auto* hats = p->getComponent<HatsController>();
    Transform* head = find(*p, "Body/Hips/Head/HatPoint");
    hats->index = 6;
    hats->StepHat();
    EXPECT_EQ(DataHats::GetIndexHat(), 7);
    hats->StepHat();  // past the last hat: back to the first, never a model that does not exist
    EXPECT_EQ(DataHats::GetIndexHat(), 0);
    world.frame(1.f / 60);
    ASSERT_EQ(head->childCount(), 1);  // the replaced hat is gone at the end of the frame
    EXPECT_EQ(head->child(0)->gameObject().name, "hat_0");
}

// A player's build has no hat key: on a desktop everyone has a G key.
TEST_F(ShippedPlayer, TheHatKeyStepsHatsOnlyInDevelopmentBuilds) {
    GameObject* p = spawn("Player/Player");
    world.frame(1.f / 60);
    world.input().queueKey("g", true);
    world.frame(1.f / 60);
    world.frame(1.f / 60);
    EXPECT_EQ(DataHats::GetIndexHat(), HatsController::kHatKey ? 1 : 0);
    EXPECT_EQ(find(*p, "Body/Hips/Head/HatPoint")->child(0)->gameObject().name, HatsController::kHatKey ? "hat_1" : "hat_0");
}

TEST_F(ShippedPlayer, ThePetTrailsTheScenesPlayer) {
    GameObject* p = spawn("Player/Player");
    GameObject* pet = spawn("Player/Pet");
    ASSERT_TRUE(p && pet);
    p->transform().setPosition({4, 0, 6});
    world.frame(1.f / 60);
    auto* follow = pet->getComponent<PetController>();
    EXPECT_EQ(follow->target.get(), &p->transform());
    for (int i = 0; i < 240; ++i) world.frame(1.f / 60);
    const Vec3 at = pet->transform().position();
    EXPECT_NEAR(at.x, 4, 0.05);
    EXPECT_NEAR(at.z, 3, 0.05);  // three behind
    EXPECT_TRUE(pet->getComponent<PetFindNearest>()->bulletPrefab.get());
}

}  // namespace

// The shipped figures stand while they live and lie on the ground, their gun with them, once dead.
TEST_F(ShippedPlayer, TheHeroAndEveryEnemyKindFallDownWhenTheyDie) {
    for (const char* path : {"Player/Player", "Enemy/Shooter", "Enemy/Tanker", "Boss/BossGolem"}) {
        SCOPED_TRACE(path);
        GameObject* o = spawn(path);
        ASSERT_TRUE(o);
        auto* animator = o->getComponent<Animator>();
        Transform* body = find(*o, "Body");
        ASSERT_TRUE(animator && body);
        for (int i = 0; i < 30; ++i) world.frame(1.f / 60);
        EXPECT_GT(Vec3::dot(body->up(), Vec3::up()), 0.95f) << "standing";
        animator->crossFade("Die", 0.1f);
        for (int i = 0; i < 90; ++i) world.frame(1.f / 60);
        EXPECT_LT(std::fabs(Vec3::dot(body->up(), Vec3::up())), 0.2f) << "lying down";
        if (Transform* gun = find(*o, "GunHolder")) {
            EXPECT_LT(gun->localPosition().y, 0.4f) << "the gun fell too";
        }
        world.destroy(o);
        world.frame(1.f / 60);
    }
}
