// Ad revenue: each paid impression is reported at the configured share as "ad_impression", and
// added to its network family's running total; when the totals together reach the daily
// threshold, "Daily_Ads_Revenue" carries them and they start again from 0.
#include <charconv>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/services/fir_helper.h"

namespace mygame::sdk {

namespace {

constexpr const char* kMaxTotal = "mem_paid_max_ltv";
constexpr const char* kAdmobTotal = "mem_paid_admob_ltv";
constexpr const char* kIronTotal = "mem_paid_iron_ltv";

using engine::store;

int reportedPercent() { return store().getInt("mem_va_of_ad_postfir", 90); }

// The shortest text that reads back as the same number.
std::string number(double value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The three totals in the revenue unit, with AdMob's micros divided down.
float dailyTotal(float maxTotal, float admobTotal, float ironTotal) {
    return maxTotal + ironTotal + static_cast<float>(admobTotal / static_cast<double>(FIRhelper::AdmobRevenewDivide));
}

// Stores the one total just changed, or resets all three once the threshold is reached;
// answers the sum.
float addToTotals(const char* changedKey, float newValue) {
    float maxTotal = std::string_view(changedKey) == kMaxTotal ? newValue : store().getFloat(kMaxTotal, 0);
    float admobTotal = std::string_view(changedKey) == kAdmobTotal ? newValue : store().getFloat(kAdmobTotal, 0);
    float total = dailyTotal(maxTotal, admobTotal, store().getFloat(kIronTotal, 0));
    if (total < FIRhelper::ValueDailyAdRevenew) {
        store().setFloat(changedKey, newValue);
    } else {
        for (const char* key : {kMaxTotal, kAdmobTotal, kIronTotal}) store().setFloat(key, 0);
    }
    return total;
}

}  // namespace

void FIRhelper::logEventAdsPaidAdmob(int typeAds, const std::string& adunitId, int precisionType,
                                     const std::string& currencyCode, int64_t valueMicros) {
    const int64_t reported = valueMicros * reportedPercent() / 100;
    engine::log::info("mysdk: firhelper logEventAdsPaidAdmob typeAds=" + std::to_string(typeAds) +
                      ", adunitId=" + adunitId + ", precisionType=" + std::to_string(precisionType) +
                      ", currencyCode=" + currencyCode + " valueMicros=" + std::to_string(valueMicros) +
                      " newva=" + std::to_string(reported));
    EventParams params = {{"valuemicros", std::to_string(reported)},
                          {"currency", currencyCode},
                          {"precision", std::to_string(precisionType)},
                          {"adunitid", adunitId},
                          {"network", "admob"}};
    // Micros are whole numbers; the accumulator keeps them so.
    float admob = static_cast<float>(static_cast<int64_t>(store().getFloat(kAdmobTotal, 0)) + reported);
    logEventAdsPaid(params, addToTotals(kAdmobTotal, admob));
}

void FIRhelper::logEventAdsPaidMax(const std::string& adUnitId, const std::string& adUnitIdentifier,
                                   const std::string& adSource, const std::string& adformat, double revenue,
                                   const std::string& countrycode, const std::string& netplacement) {
    const double reported = revenue * reportedPercent() / 100.0;
    engine::log::info("mysdk: firhelper logEventAdsPaidMax adunitId=" + adUnitId + ", adUnitIdentifier=" +
                      adUnitIdentifier + ", adSource=" + adSource + ", adformat=" + adformat +
                      ", revenue=" + number(revenue) + ", newva=" + number(reported) +
                      ", countrycode=" + countrycode + ", netplacement=" + netplacement);
    EventParams params = {{"ad_platform", "AppLovin"}, {"ad_source", adSource},     {"ad_format", adformat},
                          {"ad_unit_name", adUnitIdentifier}, {"value", number(reported)}, {"currency", "USD"}};
    float max = store().getFloat(kMaxTotal, 0) + static_cast<float>(reported);
    logEventAdsPaid(params, addToTotals(kMaxTotal, max));
}

void FIRhelper::logEventAdsPaid(const EventParams& params, float total) {
    logEvent("ad_impression", params);
    if (total < ValueDailyAdRevenew) return;
    engine::log::info("mysdk: firhelper logEventAdsPaidDaily ltv=" + number(total));
    logEvent("Daily_Ads_Revenue", {{"value", number(total)}, {"currency", "USD"}});
}

}  // namespace mygame::sdk
