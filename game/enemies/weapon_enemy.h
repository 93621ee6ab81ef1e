#pragma once
// Weapon holders of the enemies. At creation the holder puts the model "Weapon/<gunMode>" into
// the hands (the pistols as two models, the second one firing), switches the enemy's animation
// set to the gun's, and hands the gun to the enemy it arms. WeaponEnemy itself only carries the
// gun; the subclasses arm the enemy on their object or the scene's single boss of their kind. A
// missing model leaves the enemy unarmed (logged) and with its old animation set.
#include <vector>

#include "engine/anim/animator.h"
#include "game/character/gun.h"
#include "game/character/weapon_controller.h"

class EnemyController;

class WeaponEnemy : public WeaponController {
public:
    using Super = WeaponController;
    engine::Ref<engine::Animator> anim;
    // Hand points: 0 for a long gun, 1 and 2 for the two pistols.
    std::vector<engine::Ref<engine::Transform>> gun;
    engine::Ref<Gun> primaryGun;

    static void reflect(engine::Fields<WeaponEnemy>& f) {
        f("anim", &WeaponEnemy::anim)("gun", &WeaponEnemy::gun)("primaryGun", &WeaponEnemy::primaryGun);
    }

    void awake() override;
    virtual void EquipWeapon(GunMode _gunPrefab);
    virtual void SetCurrenGun() {}

protected:
    // The enemy gets the gun (or none) and waits the gun's fire rate after each shot.
    void Arm(EnemyController* enemy);
};

// Arms the shooter on the same object, even with no gun (it then stays silent).
class WeaponShooter : public WeaponEnemy {
public:
    using Super = WeaponEnemy;
    void SetCurrenGun() override;
};

// Arms the nova soldier on the same object, only when a gun was made.
class WeaponNovaEnemy : public WeaponEnemy {
public:
    using Super = WeaponEnemy;
    void SetCurrenGun() override;
};

// Arms the scene's nova boss, even with no gun.
class WeaponNova : public WeaponEnemy {
public:
    using Super = WeaponEnemy;
    void SetCurrenGun() override;
};

// Arms the scene's super nova boss, only when a gun was made.
class WeaponNovaSuper : public WeaponEnemy {
public:
    using Super = WeaponEnemy;
    void SetCurrenGun() override;
};

// Arms the scene's flame boss (its poison lob), even with no gun.
class WeaponPoison : public WeaponEnemy {
public:
    using Super = WeaponEnemy;
    void SetCurrenGun() override;
};
