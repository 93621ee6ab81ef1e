// Every gun model the game can load: it carries a gun whose bullet and animation set exist, the
// special guns count down, and the player's guns differ from one another.
#include <gtest/gtest.h>

#include "tests/support/shipped_content.h"

#include <cstdlib>
#include <set>
#include <tuple>

#include "engine/anim/controller.h"
#include "engine/anim/register.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/fx/register.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/render_system.h"
#include "game/character/bullet_add_force.h"
#include "game/character/bullet_controller.h"
#include "game/character/gun.h"
#include "game/flow/flow_types.h"
#include "game/player/gun_items.h"
#include "game/player/player_types.h"

namespace {

using testsupport::shippedContentDir;

// Walks the GunMode values by number from 0 to ChickLow, so the enum must have no gaps there and
// each name must match a template under Weapon/. A failed ASSERT ends the whole test, so the guns
// after it are not looked at.
TEST(GunContent, EveryGunModelLoadsWithItsBulletAndAnimationSet) {
    // Content names its components by type, so the types are registered before the first template
    // is loaded.
    engine::registerPhysicsTypes();
    engine::registerAnimTypes();
    engine::registerFxTypes();
    engine::registerRenderTypes();
    game::registerFlowTypes();
    game::registerPlayerTypes();
    engine::World world(shippedContentDir());
    // Guns equal in damage, bullet speed, fire rate and number of spawn points fall together into
    // one entry, which makes the final count come out short.
    std::set<std::tuple<float, float, float, size_t>> playerGuns;
    for (int m = 0; m <= static_cast<int>(GunMode::ChickLow); ++m) {
        const GunMode mode = static_cast<GunMode>(m);
        const std::string path = "Weapon/" + engine::enumName(mode);
        SCOPED_TRACE(path);
        auto model = engine::loadTemplate(path);
        ASSERT_TRUE(model);
        engine::GameObject* made = world.instantiate(*model);
        Gun* gun = made->getComponent<Gun>();
        ASSERT_NE(gun, nullptr);
        ASSERT_FALSE(gun->projectileSpawn.empty());
        for (const auto& p : gun->projectileSpawn) EXPECT_TRUE(p);
        ASSERT_NE(gun->bulletPrefab.get(), nullptr);
        EXPECT_FALSE(gun->bulletPrefab.get()->root().active);  // pooled: woken only when fired
        engine::GameObject* bullet = world.instantiate(*gun->bulletPrefab.get());
        EXPECT_NE(bullet->getComponent<BulletController>(), nullptr);
        EXPECT_TRUE(world.resources().load<engine::AnimatorController>("Animator/" + gun->animatorName));
        EXPECT_FALSE(gun->muzzleflash.empty());
        EXPECT_TRUE(gun->sfx_Shot);
        EXPECT_GT(gun->fireRate, 0.f);
        // This leans on the order of the enum: modes from PoisonPlayer onwards must carry a
        // GunItems, so a plain gun added after it would fail here.
        if (m >= static_cast<int>(GunMode::PoisonPlayer)) {
            EXPECT_NE(dynamic_cast<GunItems*>(gun), nullptr);
        }
        // These four modes are kept out of the comparison and may share their numbers with another
        // gun.
        if (mode != GunMode::Aka47 && mode != GunMode::Shotgun && mode != GunMode::Poison &&
            mode != GunMode::Shotgun2)
            playerGuns.insert({gun->damage, gun->speedBullet, gun->fireRate, gun->projectileSpawn.size()});
        if (mode == GunMode::Poison) {
            ASSERT_NE(gun->bulletAddForcePrefab.get(), nullptr);
            EXPECT_NE(world.instantiate(*gun->bulletAddForcePrefab.get())->getComponent<BulletAddForce>(), nullptr);
        }
    }
    // A mode added to the range needs this number raised by one, unless it is excluded above.
    EXPECT_EQ(playerGuns.size(), 13u);  // no two player guns alike
}

}  // namespace
