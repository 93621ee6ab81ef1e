/*
 * Enters the enemies, bosses, their weapons and projectiles, the spawner and the health bar
 * components in the engine's class registry, in one function. It works in two passes: the first
 * pairs a type with a name, the second registers animation methods for some of those same types.
 */
#include "game/enemies/enemy_types.h"

#include "engine/anim/anim_methods.h"
#include "engine/core/reflect.h"
#include "game/enemies/boss_bomber.h"
#include "game/enemies/boss_flame.h"
#include "game/enemies/boss_golem.h"
#include "game/enemies/boss_knife.h"
#include "game/enemies/boss_magic.h"
#include "game/enemies/boss_ninja.h"
#include "game/enemies/boss_nova.h"
#include "game/enemies/boss_nova_super.h"
#include "game/enemies/boss_spear.h"
#include "game/enemies/bullet_bomb.h"
#include "game/enemies/bullet_magic.h"
#include "game/enemies/enemy_bomb.h"
#include "game/enemies/enemy_bonus.h"
#include "game/enemies/enemy_charge.h"
#include "game/enemies/enemy_chest.h"
#include "game/enemies/enemy_grab.h"
#include "game/enemies/enemy_knife_controller.h"
#include "game/enemies/enemy_markers.h"
#include "game/enemies/enemy_nova.h"
#include "game/enemies/enemy_shooter_controller.h"
#include "game/enemies/enemy_tanker_controller.h"
#include "game/enemies/health_bar_mesh.h"
#include "game/enemies/pivot_health.h"
#include "game/enemies/spawner.h"
#include "game/enemies/weapon_enemy.h"

namespace game {

// The names are plain strings that the compiler does not compare with the types beside them.
// Renaming a class therefore leaves its registered name as it was, and anything that looks the
// class up by name goes on using the old string until both are changed together.
void registerEnemyTypes() {
    // The two markers are registered like the rest although they derive from Singleton and not
    // from EnemyController. The shared bases EnemyController and EnemyChaser get no entry here;
    // only the concrete classes do.
    engine::ClassRegistry::add<Enemy>("Enemy");
    engine::ClassRegistry::add<EnemyKnife>("EnemyKnife");
    engine::ClassRegistry::add<EnemyKnifeController>("EnemyKnifeController");
    engine::ClassRegistry::add<EnemyTankerController>("EnemyTankerController");
    engine::ClassRegistry::add<EnemyShooterController>("EnemyShooterController");
    engine::ClassRegistry::add<EnemyCharge>("EnemyCharge");
    engine::ClassRegistry::add<EnemyNova>("EnemyNova");
    engine::ClassRegistry::add<BossGolem>("BossGolem");
    engine::ClassRegistry::add<BossKnife>("BossKnife");
    engine::ClassRegistry::add<BossWolverine>("BossWolverine");
    engine::ClassRegistry::add<BossSpear>("BossSpear");
    engine::ClassRegistry::add<EnemyBombController>("EnemyBombController");
    engine::ClassRegistry::add<EnemyDoctorController>("EnemyDoctorController");
    engine::ClassRegistry::add<EnemyBonusController>("EnemyBonusController");
    engine::ClassRegistry::add<EnemyChest>("EnemyChest");
    engine::ClassRegistry::add<EnemyGrabController>("EnemyGrabController");
    engine::ClassRegistry::add<BossBomber>("BossBomber");
    engine::ClassRegistry::add<BossFlame>("BossFlame");
    engine::ClassRegistry::add<BossMagic>("BossMagic");
    engine::ClassRegistry::add<BossNinja>("BossNinja");
    engine::ClassRegistry::add<BossNova>("BossNova");
    engine::ClassRegistry::add<BossNovaSuper>("BossNovaSuper");
    // Flame, Nova and NovaSuper are types apart from BossFlame, BossNova and BossNovaSuper above,
    // so both sets need their own entries.
    engine::ClassRegistry::add<Flame>("Flame");
    engine::ClassRegistry::add<Nova>("Nova");
    engine::ClassRegistry::add<NovaSuper>("NovaSuper");
    engine::ClassRegistry::add<Spawner>("Spawner");
    engine::ClassRegistry::add<WeaponEnemy>("WeaponEnemy");
    engine::ClassRegistry::add<WeaponShooter>("WeaponShooter");
    engine::ClassRegistry::add<WeaponNovaEnemy>("WeaponNovaEnemy");
    engine::ClassRegistry::add<WeaponNova>("WeaponNova");
    engine::ClassRegistry::add<WeaponNovaSuper>("WeaponNovaSuper");
    engine::ClassRegistry::add<WeaponPoison>("WeaponPoison");
    engine::ClassRegistry::add<BulletBomb>("BulletBomb");
    engine::ClassRegistry::add<BulletBomb2>("BulletBomb2");
    engine::ClassRegistry::add<BulletMagic1>("BulletMagic1");
    engine::ClassRegistry::add<BulletMagic2>("BulletMagic2");
    engine::ClassRegistry::add<ToxicBomDamageOverTime>("ToxicBomDamageOverTime");
    engine::ClassRegistry::add<PivotHealth>("PivotHealth");
    engine::ClassRegistry::add<HealthBarMesh>("HealthBarMesh");
    // This pass takes the type alone, without a name. Being in the first pass does not bring a
    // class in here: BossSpear and BossNova, for example, appear only above. A class that gains
    // animation methods to be called through the engine needs its own line in this block as well.
    engine::registerAnimMethods<EnemyCharge>();
    engine::registerAnimMethods<BossGolem>();
    engine::registerAnimMethods<BossKnife>();
    engine::registerAnimMethods<BossWolverine>();
    engine::registerAnimMethods<BossBomber>();
    engine::registerAnimMethods<BossFlame>();
    engine::registerAnimMethods<BossMagic>();
    engine::registerAnimMethods<BossNinja>();
    engine::registerAnimMethods<BossNovaSuper>();
}

}  // namespace game
