#pragma once
// The death every boss shares: the enemy's visual death, then, unless the attempt is already
// decided, the "IsBossDie" mark, the reward panel 2 s later, an open suitcase where the boss
// fell and (for the bosses that guard it) the exit door unlocked. The object goes 3 s later.
//
// Once the player has died or the level is won, a boss that dies afterwards (a poison patch or a
// lunge finishing it off) changes nothing in the game: no mark, no panel, no reward, no door.
#include "game/enemies/enemy_controller.h"

namespace boss {
inline constexpr float kRewardPanelDelay = 2;  // kept by the HUD routine itself
inline constexpr float kDestroyDelay = 3;
inline constexpr const char* kIsBossDieKey = "IsBossDie";
}  // namespace boss

enum class BossDoor { StaysLocked, Unlocks };

void BossDeath(EnemyController& boss, BossDoor door);
// The player has died or the level is won.
bool AttemptDecided();
