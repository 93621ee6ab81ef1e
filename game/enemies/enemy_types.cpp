#include "game/enemies/enemy_types.h"

#include "engine/anim/anim_methods.h"
#include "engine/core/reflect.h"
#include "game/enemies/boss_golem.h"
#include "game/enemies/boss_knife.h"
#include "game/enemies/boss_spear.h"
#include "game/enemies/bullet_bomb.h"
#include "game/enemies/bullet_magic.h"
#include "game/enemies/enemy_charge.h"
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

void registerEnemyTypes() {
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
    engine::registerAnimMethods<EnemyCharge>();
    engine::registerAnimMethods<BossGolem>();
    engine::registerAnimMethods<BossKnife>();
    engine::registerAnimMethods<BossWolverine>();
}

}  // namespace game
