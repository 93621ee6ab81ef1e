#pragma once
// Counters that go along with the attribution events, each an int in the store.
namespace mygame::sdk {

struct AnalyticCommonParam {
    static int countShowAdsFull();
    static void setCountShowAdsFull(int value);
    static int countShowAdsGift();
    static void setCountShowAdsGift(int value);
    static int spendMoneyBuySkin();
    static void setSpendMoneyBuySkin(int value);
    static int selectCurrentGun();
    static void setSelectCurrentGun(int value);
    static int spendMoneyBuyGun();
    static void setSpendMoneyBuyGun(int value);
    static int totalSpendMoney();  // the same stored value as spendMoneyBuyGun
    static int totalEarnMoney();
    static void setTotalEarnMoney(int value);
};

}  // namespace mygame::sdk
