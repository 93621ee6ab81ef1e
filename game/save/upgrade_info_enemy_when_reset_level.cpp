/*
 * Keeps running growth percentages for enemies in the settings store and applies them to an
 * enemy's four stats.
 */
#include "game/save/upgrade_info_enemy_when_reset_level.h"

#include "engine/storage/store.h"
#include "game/save/stat_percent.h"

using U = UpgradeInfoEnemyWhenResetLevel;

EnemyGrowthTotal::operator float() const { return engine::Store::instance().getFloat(key_, 0); }

// Can be const because the total lives in the store; *this converts to float by reading it afresh.
void EnemyGrowthTotal::operator+=(float value) const { engine::Store::instance().setFloat(key_, *this + value); }

void U::UpgradeInfoEnemy(float& _damageEnemy, float& _valuehealthEnemy, float& _speedEnemy, float& _speedBulletEnemy) {
    const float damage = UpgradeDamage;
    const float health = ValueHealthEnemy;
    const float speed = SpeedEnemy;
    const float bulletSpeed = SpeedBulletEnemy;
    // All or nothing: one total above 100 leaves all four stats unchanged, while exactly 100 still
    // applies and doubles its stat.
    if (damage > 100 || health > 100 || speed > 100 || bulletSpeed > 100) return;
    AddPercent(_damageEnemy, damage);
    AddPercent(_valuehealthEnemy, health);
    AddPercent(_speedEnemy, speed);
    AddPercent(_speedBulletEnemy, bulletSpeed);
}
