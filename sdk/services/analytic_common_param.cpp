/*
 * Keeps counters as integers in the engine's store, where a key with no value reads as 0. The
 * accessors go straight to the store through two file-local helpers and hold no copy in memory.
 * AdjustHelper reads the two show counters for the events it sends.
 */
#include "sdk/services/analytic_common_param.h"

#include "engine/storage/store.h"

namespace mygame::sdk {
namespace {
int get(const char* key) { return engine::Store::instance().getInt(key, 0); }
void set(const char* key, int value) { engine::Store::instance().setInt(key, value); }
}  // namespace

int AnalyticCommonParam::countShowAdsFull() { return get("analy_pr_countShowAdsFull"); }
// Setters replace the stored value and add nothing: to count one more, a caller passes the old
// value plus one, say 4 + 1.
void AnalyticCommonParam::setCountShowAdsFull(int v) { set("analy_pr_countShowAdsFull", v); }
int AnalyticCommonParam::countShowAdsGift() { return get("analy_pr_countShowAdsGift"); }
void AnalyticCommonParam::setCountShowAdsGift(int v) { set("analy_pr_countShowAdsGift", v); }
int AnalyticCommonParam::spendMoneyBuySkin() { return get("analy_pr_spendMoneyBuySkin"); }
void AnalyticCommonParam::setSpendMoneyBuySkin(int v) { set("analy_pr_spendMoneyBuySkin", v); }
int AnalyticCommonParam::selectCurrentGun() { return get("analy_pr_selectCurrentGun"); }
void AnalyticCommonParam::setSelectCurrentGun(int v) { set("analy_pr_selectCurrentGun", v); }
int AnalyticCommonParam::spendMoneyBuyGun() { return get("analy_pr_spendMoneyBuyGun"); }
void AnalyticCommonParam::setSpendMoneyBuyGun(int v) { set("analy_pr_spendMoneyBuyGun", v); }
int AnalyticCommonParam::totalSpendMoney() { return get("analy_pr_spendMoneyBuyGun"); }
int AnalyticCommonParam::totalEarnMoney() { return get("analy_pr_totalEarnMoney"); }
void AnalyticCommonParam::setTotalEarnMoney(int v) { set("analy_pr_totalEarnMoney", v); }

}  // namespace mygame::sdk
