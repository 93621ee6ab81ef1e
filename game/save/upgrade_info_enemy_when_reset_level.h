#pragma once
// The growth of enemies each time the map numbers start again after the last map: four totals in
// percent, kept in the settings store, that every enemy adds to its stats. A total is only ever
// added to: `UpgradeInfoEnemyWhenResetLevel::UpgradeDamage += 20;` raises the stored total by 20,
// and reading one (`float d = UpgradeInfoEnemyWhenResetLevel::UpgradeDamage;`) returns the total.
// Main thread only.
#include <string_view>

// One stored growth total in percent, named by its key; absent reads as 0.
class EnemyGrowthTotal {
public:
    constexpr explicit EnemyGrowthTotal(std::string_view key) : key_(key) {}
    operator float() const;
    // Stores the old total plus `value`.
    void operator+=(float value) const;

private:
    std::string_view key_;
};

class UpgradeInfoEnemyWhenResetLevel {
public:
    static constexpr EnemyGrowthTotal UpgradeDamage{"UpgradeDamage"};
    static constexpr EnemyGrowthTotal ValueHealthEnemy{"ValueHealthEnemy"};
    static constexpr EnemyGrowthTotal SpeedEnemy{"SpeedEnemy"};
    static constexpr EnemyGrowthTotal SpeedBulletEnemy{"SpeedBulletEnemy"};

    // Adds the four totals to an enemy's stats, in place; once any total is above 100 the growth
    // stops altogether and the stats are left as they are (a total of exactly 100 still applies).
    static void UpgradeInfoEnemy(float& _damageEnemy, float& _valuehealthEnemy, float& _speedEnemy,
                                 float& _speedBulletEnemy);
};
