/*
 * Wraps each difficulty value in a getter and setter over one key of the settings store, keeping
 * no copy in memory. The getters' defaults form a working setup by themselves: until something is
 * written, players are sorted into classes, but every class carries 0 percent and enemies stay as
 * they are. ConfigLevelOfDifficult reads the counters, thresholds and class percentages, and
 * writes its result to the four enemy values at the end.
 */
#include "game/save/data_config_firebase.h"

#include "engine/storage/store.h"

using engine::store;

using D = DataConfigFirebase;

// The setter and getter names differ, but both use the same key. The setter replaces the stored
// amount and does not add to it.
void D::SetMoneyPlusInLvFirebase(float count) { store().setFloat(MONEY_DATA_CONFIG_FIREBASE, count); }
float D::GetTotalMoneyFirebase() { return store().getFloat(MONEY_DATA_CONFIG_FIREBASE, 0); }

// A plain overwrite: counting a win means reading the value, adding one and setting it again.
// Writing 0 starts a new window.
void D::SetCurrentLevelPassFirebase(int count) { store().setInt(CURRENT_LEVEL_PASS_CONFIG_FIREBASE, count); }
int D::GetCurrentLevelPassFirebase() { return store().getInt(CURRENT_LEVEL_PASS_CONFIG_FIREBASE, 0); }
void D::SetTotalLevelPassFirebase(int count) { store().setInt(TOTAL_LEVEL_PASS_CONFIG_FIREBASE, count); }
// The comparison against this is strictly greater, so the default of 3 means a classification
// after the fourth win.
int D::GetTotalLevelPassFirebase() { return store().getInt(TOTAL_LEVEL_PASS_CONFIG_FIREBASE, 3); }
void D::SetCountDiePlayerFirebase(int count) { store().setInt(COUNT_DIE_PLAYER_CONFIG_FIBASE, count); }
int D::GetCountDiePlayerFirebase() { return store().getInt(COUNT_DIE_PLAYER_CONFIG_FIBASE, 0); }

void D::SetTotalCountPlayerDieVeryEasy(int count) { store().setInt(TOTAL_COUNT_DIE_PLAYER_VERY_EASY, count); }
// The five threshold defaults run 0, 1, 2, 3, 4 without a gap, so every death count from 0 up
// finds a class: 2 deaths give Medium, 7 give VeryHard. Changing one default alone can open a gap
// or make two classes overlap. The cast matches the float comparison in ClassOfDeaths.
float D::GetTotalCountPlayerDieVeryEasy() { return static_cast<float>(store().getInt(TOTAL_COUNT_DIE_PLAYER_VERY_EASY, 0)); }
void D::SetTotalCountPlayerDieEasy(int count) { store().setInt(TOTAL_COUNT_DIE_PLAYER_EASY, count); }
float D::GetTotalCountPlayerDieEasy() { return static_cast<float>(store().getInt(TOTAL_COUNT_DIE_PLAYER_EASY, 1)); }
void D::SetTotalCountPlayerDieMedium(int count) { store().setInt(TOTAL_COUNT_DIE_PLAYER_MEDIUM, count); }
float D::GetTotalCountPlayerDieMedium() { return static_cast<float>(store().getInt(TOTAL_COUNT_DIE_PLAYER_MEDIUM, 2)); }
void D::SetTotalCountPlayerDieHard(int count) { store().setInt(TOTAL_COUNT_DIE_PLAYER_HARD, count); }
float D::GetTotalCountPlayerDieHard() { return static_cast<float>(store().getInt(TOTAL_COUNT_DIE_PLAYER_HARD, 3)); }
void D::SetTotalCountPlayerDieVeryHard(int count) { store().setInt(TOTAL_COUNT_DIE_PLAYER_VERY_HARD, count); }
float D::GetTotalCountPlayerDieVeryHard() { return static_cast<float>(store().getInt(TOTAL_COUNT_DIE_PLAYER_VERY_HARD, 4)); }

void D::SetPercentTypePlayerVeryEasy(float count) { store().setFloat(PERCENT_TYPE_PLAYER_VERY_EASY, count); }
// Percentages are in whole percent, so 10 means a tenth more and a negative value weakens enemies.
// A class left at 0 still overwrites the current enemy percentages with 0 when it is chosen.
float D::GetPercentTypePlayerVeryEasy() { return store().getFloat(PERCENT_TYPE_PLAYER_VERY_EASY, 0); }
void D::SetPercentTypePlayerEasy(float count) { store().setFloat(PERCENT_TYPE_PLAYER_EASY, count); }
float D::GetPercentTypePlayerEasy() { return store().getFloat(PERCENT_TYPE_PLAYER_EASY, 0); }
void D::SetPercentTypePlayerMedium(float count) { store().setFloat(PERCENT_TYPE_PLAYER_MEDIUM, count); }
float D::GetPercentTypePlayerMedium() { return store().getFloat(PERCENT_TYPE_PLAYER_MEDIUM, 0); }
void D::SetPercentTypePlayerHard(float count) { store().setFloat(PERCENT_TYPE_PLAYER_HARD, count); }
float D::GetPercentTypePlayerHard() { return store().getFloat(PERCENT_TYPE_PLAYER_HARD, 0); }
void D::SetPercentTypePlayerVeryHard(float count) { store().setFloat(PERCENT_TYPE_PLAYER_VERY_HARD, count); }
float D::GetPercentTypePlayerVeryHard() { return store().getFloat(PERCENT_TYPE_PLAYER_VERY_HARD, 0); }

// These four hold the outcome of the last classification. They have separate keys, so one can be
// set without the others, although SetupInfo gives all four the same number.
void D::SetValueHealthEnemyConfigFirebase(float count) { store().setFloat(VALUE_HEALTH_ENEMY_DATA_CONFIG_FIREBASE, count); }
float D::GetValueHealthEnemyConfigFirebase() { return store().getFloat(VALUE_HEALTH_ENEMY_DATA_CONFIG_FIREBASE, 0); }
void D::SetValueDamageEnemyConfigFirebase(float count) { store().setFloat(VALUE_DAMAGE_ENEMY_DATA_CONFIG_FIREBASE, count); }
float D::GetValueDamageEnemyConfigFirebase() { return store().getFloat(VALUE_DAMAGE_ENEMY_DATA_CONFIG_FIREBASE, 0); }
void D::SetValueSpeedEnemyConfigFirebase(float count) { store().setFloat(VALUE_SPEED_ENEMY_DATA_CONFIG_FIREBASE, count); }
float D::GetValueSpeedEnemyConfigFirebase() { return store().getFloat(VALUE_SPEED_ENEMY_DATA_CONFIG_FIREBASE, 0); }
void D::SetValueSpeedWeaponEnemyConfigFirebase(float speed) { store().setFloat(VALUE_SPEED_WEAPON_ENEMY_DATA_CONFIG_FIREBASE, speed); }
float D::GetValueSpeedWeaponEnemyConfigFirebase() { return store().getFloat(VALUE_SPEED_WEAPON_ENEMY_DATA_CONFIG_FIREBASE, 0); }
