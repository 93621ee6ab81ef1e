/*
 * Fills a test world with the assets that gun holders look up by path, so armed enemies can be
 * tested without content files. The component types are registered first, because the templates
 * name their components by type. The static bullet pool is then emptied, a CreateController is
 * brought into the world, and the bullet is stored before the guns whose bulletPrefab names it.
 * All of this has to be in place before a holder starts.
 */
#pragma once
// Gun models built in code: "Weapon/Pistol" and "Weapon/Poison" (damage 1, fire rate 0.5) whose
// bullets are small triggers, with the pistol's animation set "Animator/GunnerPistol".
#include <string>

#include "engine/anim/controller.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/physics_types.h"
#include "game/enemies/enemy_types.h"
#include "game/flow/flow_types.h"
#include "game/flow/object_pooling.h"
#include "game/player/player_types.h"

namespace enemytest {

inline void putTemplate(engine::World& world, const std::string& path, const engine::Json& j) {
    world.resources().put<engine::Template>(path,
                                            engine::Template::compile(j, "test", world.resources(), world.layers()));
}

inline void putGunModels(engine::World& world) {
    using namespace engine;
    game::registerFlowTypes();
    game::registerPlayerTypes();
    game::registerEnemyTypes();
    registerPhysicsTypes();
    // The pool is static and outlives a single world, so entries from an earlier test would
    // otherwise still be in it.
    ObjectPooling::dic_PoolingObject.clear();
    world.instantiate(*Template::compile({{"name", "Factory"}, {"components", {{{"type", "CreateController"}}}}}, "test",
                                         world.resources(), world.layers()));
    // The bullet is inactive in its template, so a new instance does not collide before something
    // activates it.
    putTemplate(world, "Bullets/Bullet",
                {{"name", "Bullet"},
                 {"active", false},
                 {"components",
                  {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.1}}, {{"type", "BulletController"}}}}});
    for (const char* name : {"Pistol", "Poison"})
        putTemplate(world, std::string("Weapon/") + name,
                    {{"name", name},
                     {"components",
                      {{{"type", "Gun"},
                        {"damage", 1},
                        {"speedBullet", 30},
                        {"fireRate", 0.5},
                        {"animatorName", std::string("Gunner") + name},
                        {"bulletPrefab", "Bullets/Bullet"},
                        {"projectileSpawn", {"Muzzle"}}}}},
                     {"children", {{{"name", "Muzzle"}, {"position", {0, 0, 0.5}}}}}});
    // Only the pistol gets an animation set; the poison gun's animatorName, "GunnerPoison", has
    // none stored here.
    world.resources().put<AnimatorController>(
        "Animator/GunnerPistol",
        AnimatorController::parse({{"states", {{{"name", "Idle"}, {"length", 1}}, {{"name", "Shot"}, {"length", 1}}}}},
                                  "test"));
}

}  // namespace enemytest
