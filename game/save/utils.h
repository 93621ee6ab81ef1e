#pragma once
// The key strings of the core saved values, their typed accessors and a few small helpers.
// Every read names the value an absent key yields; nothing is cached, so a value written
// anywhere is seen by the next read. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/random.h"

class Utils {
public:
    static constexpr std::string_view STAGE_DATA = "STAGE_DATA_";
    static constexpr std::string_view MONEY_DATA = "MONEY_DATA_";
    static constexpr std::string_view INDEX_WEAPON_DATA = "INDEX_WEAPON_DATA_";
    static constexpr std::string_view HLEATH_VALUE_DATA = "HLEATH_VALUE_DATA_";
    static constexpr std::string_view AMOUNT_DIAMOND_DATA = "AMOUNT_DIAMOND_DATA_";
    static constexpr std::string_view SHOW_POPUP_RATING_DATA = "SHOW_POPUP_RATING_DATA_";
    static constexpr std::string_view COUNT_LEVEL_CHANGE_COLOR_DATA = "COUNT_LEVEL_CHANGE_COLOR_DATA_";

    // The last result of GenerateRandomNumber; 0 before the first call.
    static inline int lastRandomNumber = 0;

    // Money and diamonds: the Set writers add to the balance, the Remove writers subtract.
    static int GetTotalMoney();
    static void SetMoney(int count);
    static void RemoveMoney(int count);
    static int GetAmountDiamond();
    static void SetAmountDiamond(int diamond);
    static void RemoveDiamond(int diamond);

    // The map number: which map template loads next.
    static int GetStage();
    static void SetStage(int _index);
    // The player's hit points, carried between the levels of a stage; 5 is full.
    // The player's health when full: a new game, a continue and a restart after a loss all start with it.
    static constexpr float FullHealth = 5;
    static float GetCurrentValueHealth();
    static void SetValueHealth(float _value);
    // The colour step of the ground and wall colour cycle.
    static int GetCountStage();
    static void SetCountStage(int _index);

    // The equipped weapon, and the owned-weapon flags stored under the same prefix plus the index.
    static int GetIndexWeapon();
    static void SetIndexWeapon(int index);
    static void UnlockWeapon(int index);
    static bool IsUnlockWeapon(int index);
    // "INDEX_WEAPON_DATA_" followed by the index in decimal ("INDEX_WEAPON_DATA_3").
    static std::string WeaponFlagKey(int index);

    // A boolean is 1 or 0; only exactly 1 reads as true.
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool state);

    static int GetShowPopupRating();
    static void SetShowPopupRating(int count);

    // 1500 -> "1K", 2500000000 -> "2B": truncated, no fraction.
    static std::string ConvertMoneyToString(int64_t money);

    // minimum + r * (maximum - minimum) with r uniform in [0, 1).
    static double GetRandomNumber(double minimum, double maximum);
    static float GetRandomNumber(float minimum, float maximum);
    // A whole number in [min, max) other than the previous result; when the range holds no
    // other value, that only value.
    static int GenerateRandomNumber(int min, int max);

    // Shuffles in place: while n > 1, swap a uniform pick of [0, n) with position n - 1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::Random& r = random();
        for (int n = static_cast<int>(list.size()); n > 1;) {
            int k = r.range(0, n);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // The generator of the draws: the running world's (seedable, so runs can be replayed),
    // else one of this process seeded differently on every run.
    static engine::Random& random();
};
