#pragma once
// Whether the next level load shows its special-gun pick-up (set after a rewarded continue,
// consumed by the first pick-up that reads it).
#include <string_view>

class DataItemTakeGun {
public:
    static constexpr std::string_view IS_SHOW_ITEM_TAKE_GUN = "IsShowItemTakeGun";
    // 1 means show; 0 when nothing is stored.
    static int IsShowItemTakeGun();
    static void SetIsShowItemTakeGun(int value);
};
