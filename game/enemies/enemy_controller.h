#pragma once
// The base of every enemy and boss. At creation its four stats take the player's difficulty
// percentages, and when first enabled the growth earned by restarts of the maps; it binds the
// player as its only target, shows its hit points on its bar, stops when the player dies (which
// loses the game), dies at once on a hazard, and gives the common enemies their death sequence.
//
// Init() runs twice at the start (once here, once in the character base), so each enemy listens
// twice to the player's death and runs two target scans side by side; the handler is idempotent.
#include "engine/scene/camera.h"
#include "game/character/base_character.h"

class EnemyController : public BaseCharacter {
public:
    using Super = BaseCharacter;
    // Period of the search for the player in sight.
    static constexpr float kTargetScanPeriod = 0.1f;
    // Time between the ranged attack and the gun's shot.
    static constexpr float kShotDelay = 0.25f;

    bool isDead = false;
    float damage = 1;       // one melee blow, contact or thrown projectile
    float speedBullet = 1;  // scaled with the others; guns use their own bullet speed
    engine::Ref<engine::Transform> targetIcon;
    engine::Ref<engine::Transform> playerTarget;
    engine::Ref<HealthController> healthController;  // the player's hit points
    bool hasTarget = true;
    float attackDistanceThreshold = 0.5f;
    float timeBetweenAttacks = 1;
    float myColRadius = 0;
    float targetColRadius = 1;
    engine::Ref<engine::Camera> m_MainCamera;

    static void reflect(engine::Fields<EnemyController>& f) {
        f("damage", &EnemyController::damage)("speedBullet", &EnemyController::speedBullet)(
            "targetIcon", &EnemyController::targetIcon)("attackDistanceThreshold", &EnemyController::attackDistanceThreshold)(
            "timeBetweenAttacks", &EnemyController::timeBetweenAttacks)("myColRadius", &EnemyController::myColRadius)(
            "targetColRadius", &EnemyController::targetColRadius);
    }

    void awake() override;
    void start() override;
    void Init() override;
    void TakeDamage(float damage) override;
    // One ranged attack, only while attacking and allowed: the "Shot" animation, the gun fires
    // kShotDelay later, and the next attack is allowed timeDelayAttack after this call. The
    // arguments are not used: the shot leaves from positionAttack.
    void Attack(std::span<const engine::Ref<engine::Transform>> direction, engine::Transform* target) override;
    void CharacterIdle() override;
    void CharacterMove() override {}
    void CharacterAttack() override {}
    // The visual part of dying: bar and icon hidden, collider off, a short camera shake.
    void CharacterDestroy() override;
    // The player died: this enemy stops and the game is lost.
    virtual void OnTargetDeath();
    virtual engine::Co DelayShot();
    void ResumData() { Init(); }
    virtual void CheckDistanceAttack() {}

    // A hazard kills at once, whatever the hit points.
    void onTriggerEnter(engine::Collider& other) override;

protected:
    // Whether a blow may start now: the last one's pause is over and the player stands closer
    // than the square root of `rangeSquared`.
    bool BlowReady(float rangeSquared) const;
    // The current gun as a real gun: set by the weapon holder when the enemy is armed.
    void FireCurrentGun();
    // The death of the common enemies: the visual part, one chance in four of a money drop,
    // the character's death, and the object gone `destroyDelay` seconds later.
    void CommonDeath(float destroyDelay);
    // The player as a character, for its state; null when the scene has none.
    BaseCharacter* player() const { return player_.get(); }

    // The player is within fovDistance and the last scan saw them.
    bool PlayerInSight() const;
    // How far the player stands; infinitely far when there is none.
    float DistanceToPlayer() const;
    // Whether the player stands within fovDistance (seen or not).
    bool PlayerWithinFov() const { return DistanceToPlayer() <= fovDistance; }
    // One chance in four of a money pickup where the enemy stands.
    void DropMoneyByChance();
    // Faces the player and fires the gun after kShotDelay, the next shot allowed timeDelayAttack
    // later (the charger's and the nova soldier's shot, outside the base attack's checks).
    void ShootAtPlayer();
    // Stands in "Idle" (the soldiers that stop where they are when the player dies).
    void StandIdle();
    // The player's direction on the ground plane, unit length (zero when they stand together).
    engine::Vec3 FlatToPlayer() const;
    // Turns the enemy about the vertical axis to face the player.
    void FacePlayer();

private:
    void CreateMoneyPickup(engine::Vec3 at);

    engine::Ref<BaseCharacter> player_;
};
