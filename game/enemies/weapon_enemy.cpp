/*
 * Builds an enemy's gun and links it to that enemy. awake() calls EquipWeapon(), which replaces an
 * earlier model and then calls the virtual SetCurrenGun(), where each subclass picks the enemy
 * that Arm() gives the gun to.
 */
#include "game/enemies/weapon_enemy.h"

#include "engine/core/world.h"
#include "game/character/gun.h"
#include "game/enemies/boss_flame.h"
#include "game/enemies/boss_nova.h"
#include "game/enemies/boss_nova_super.h"
#include "game/enemies/enemy_nova.h"
#include "game/enemies/enemy_shooter_controller.h"
#include "game/flow/singleton.h"

void WeaponEnemy::awake() { EquipWeapon(gunMode); }

void WeaponEnemy::EquipWeapon(GunMode _gunPrefab) {
    if (Gun* old = primaryGun.get()) world().destroy(&old->gameObject());
    // The field says whether to make two models, the argument which model: the creation step
    // passes the field itself, so the two agree.
    primaryGun = CreateGunModels(_gunPrefab, gunMode == GunMode::Pistol, gun);
    // Must follow the assignment of primaryGun, because the overrides and Arm() read it.
    SetCurrenGun();
    if (Gun* held = primaryGun.get())
        if (engine::Animator* a = anim.get()) a->setController(held->animatorName);
}

void WeaponEnemy::Arm(EnemyController* enemy) {
    if (!enemy) return;
    Gun* held = primaryGun.get();
    enemy->currentGun = held;
    // Without a gun, currentGun is set to null but timeDelayAttack keeps its earlier value.
    if (held) enemy->timeDelayAttack = held->fireRate;
}

void WeaponShooter::SetCurrenGun() { Arm(getComponent<EnemyShooterController>()); }

void WeaponNovaEnemy::SetCurrenGun() {
    if (primaryGun.get()) Arm(getComponent<EnemyNova>());
}

void WeaponNova::SetCurrenGun() { Arm(Singleton<BossNova>::Instance()); }

void WeaponNovaSuper::SetCurrenGun() {
    if (primaryGun.get()) Arm(Singleton<BossNovaSuper>::Instance());
}

void WeaponPoison::SetCurrenGun() { Arm(Singleton<BossFlame>::Instance()); }
