/*
 * Turns the deaths counted over a window of won levels into one of five difficulty classes, and
 * that class into a percentage on enemy stats. SetCountPlayerDieInLevel drives the path: it checks
 * the window, classifies the deaths, stores the class's percentage four times through SetupInfo
 * and clears the counters. GetInfoConfigFirebase is the reading end, applying whatever percentages
 * are stored at that moment. The two ends share nothing but the settings store.
 */
#include "game/save/config_level_of_difficult.h"

#include <optional>

#include "game/save/data_config_firebase.h"
#include "game/save/stat_percent.h"

using TypeOfPlayer = ConfigLevelOfDifficult::TypeOfPlayer;

namespace {

// The first rule that matches wins: at or below the lowest threshold, exactly one of the three
// middle ones, at or above the highest. Configured thresholds may leave counts that match none.
std::optional<TypeOfPlayer> ClassOfDeaths(int deaths) {
    // The thresholds are read back as floats. Counts of this size convert exactly, so the == tests
    // below are reliable.
    const float d = static_cast<float>(deaths);
    // Being first, this rule hides later ones: with a lowest threshold of 2, one death is already
    // VeryEasy and an Easy threshold of 1 is never reached.
    if (d <= DataConfigFirebase::GetTotalCountPlayerDieVeryEasy()) return TypeOfPlayer::VeryEasy;
    if (d == DataConfigFirebase::GetTotalCountPlayerDieEasy()) return TypeOfPlayer::Easy;
    if (d == DataConfigFirebase::GetTotalCountPlayerDieMedium()) return TypeOfPlayer::Medium;
    if (d == DataConfigFirebase::GetTotalCountPlayerDieHard()) return TypeOfPlayer::Hard;
    if (d >= DataConfigFirebase::GetTotalCountPlayerDieVeryHard()) return TypeOfPlayer::VeryHard;
    // With Hard at 3 and VeryHard at 6, for example, 4 or 5 deaths end up here.
    return std::nullopt;
}

void ClearWindow() {
    DataConfigFirebase::SetCountDiePlayerFirebase(0);
    DataConfigFirebase::SetCurrentLevelPassFirebase(0);
}

}  // namespace

void ConfigLevelOfDifficult::SetCountPlayerDieInLevel() {
    // With the default window of 3, three wins return here with both counters kept; the fourth
    // goes on to classify.
    if (DataConfigFirebase::GetCurrentLevelPassFirebase() <= DataConfigFirebase::GetTotalLevelPassFirebase()) return;
    if (std::optional<TypeOfPlayer> chosen = ClassOfDeaths(DataConfigFirebase::GetCountDiePlayerFirebase())) {
        typeOfPlayer = *chosen;
        SetupInfoConfigFirebase(*chosen);
    }
    // Outside the if, so a death count without a class also starts a new window.
    ClearWindow();
}

void ConfigLevelOfDifficult::SetupInfoConfigFirebase(TypeOfPlayer typeOfPlayer) {
    switch (typeOfPlayer) {
        case TypeOfPlayer::VeryEasy: SetupInfo(DataConfigFirebase::GetPercentTypePlayerVeryEasy()); return;
        case TypeOfPlayer::Easy: SetupInfo(DataConfigFirebase::GetPercentTypePlayerEasy()); return;
        case TypeOfPlayer::Medium: SetupInfo(DataConfigFirebase::GetPercentTypePlayerMedium()); return;
        case TypeOfPlayer::Hard: SetupInfo(DataConfigFirebase::GetPercentTypePlayerHard()); return;
        case TypeOfPlayer::VeryHard: SetupInfo(DataConfigFirebase::GetPercentTypePlayerVeryHard()); return;
    }
}

// Overwrites the earlier percentages, so classes do not add up over time.
void ConfigLevelOfDifficult::SetupInfo(float percent) {
    DataConfigFirebase::SetValueDamageEnemyConfigFirebase(percent);
    DataConfigFirebase::SetValueHealthEnemyConfigFirebase(percent);
    DataConfigFirebase::SetValueSpeedEnemyConfigFirebase(percent);
    DataConfigFirebase::SetValueSpeedWeaponEnemyConfigFirebase(percent);
}

// Works on the values passed in, so a second call compounds: at 10 percent, 20 becomes 22, then
// 24.2.
void ConfigLevelOfDifficult::GetInfoConfigFirebase(float& _damageEnemy, float& _valuehealthEnemy, float& _speedEnemy,
                                                   float& _speedBulletEnemy) {
    AddPercent(_damageEnemy, DataConfigFirebase::GetValueDamageEnemyConfigFirebase());
    AddPercent(_valuehealthEnemy, DataConfigFirebase::GetValueHealthEnemyConfigFirebase());
    AddPercent(_speedEnemy, DataConfigFirebase::GetValueSpeedEnemyConfigFirebase());
    AddPercent(_speedBulletEnemy, DataConfigFirebase::GetValueSpeedWeaponEnemyConfigFirebase());
}
