#pragma once
// The player's difficulty class: every few won levels the deaths of that window sort the player
// into a class, and the class's percentage becomes what every enemy created afterwards adds to its
// damage, hit points, movement speed and bullet speed. All values live in the settings store
// (DataConfigFirebase). Main thread only.

class ConfigLevelOfDifficult {
public:
    enum class TypeOfPlayer : int { VeryEasy = 0, Easy = 1, Medium = 2, Hard = 3, VeryHard = 4 };

    // The class chosen last in this run; nothing reads it, it is kept for inspection.
    static inline TypeOfPlayer typeOfPlayer = TypeOfPlayer::Medium;

    // Run on every level load. Once more levels than the window were won, picks the class by the
    // death count and stores its percentage; either way, after a full window both counters go back
    // to 0. Thresholds that leave the death count in a gap choose no class and keep the percentages.
    static void SetCountPlayerDieInLevel();
    // Stores the percentage of `typeOfPlayer` as the four current percentages.
    static void SetupInfoConfigFirebase(TypeOfPlayer typeOfPlayer);
    // Stores `percent` as the current damage, hit-point, speed and bullet-speed percentage.
    static void SetupInfo(float percent);
    // Adds the four current percentages to an enemy's stats, in place.
    static void GetInfoConfigFirebase(float& _damageEnemy, float& _valuehealthEnemy, float& _speedEnemy,
                                      float& _speedBulletEnemy);
};
