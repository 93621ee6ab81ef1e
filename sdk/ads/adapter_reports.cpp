/*
 * Forwards each adapter report to the receiver installed in its static slot, or writes it to the
 * log when that slot is empty. An installed receiver replaces the log line, so it has to write its
 * own if the line is still wanted.
 */
#include "sdk/ads/adapter_reports.h"

#include "engine/core/log.h"

namespace mygame::sdk {

void AdapterReports::getBanner(int adsType, const engine::Rect& r) {
    if (onGetBanner) return onGetBanner(adsType, r);
    engine::log::info("mysdk: banner rect adsType=" + std::to_string(adsType) + " x=" + std::to_string(r.x) +
                      " y=" + std::to_string(r.y) + " w=" + std::to_string(r.width) + " h=" + std::to_string(r.height));
}

void AdapterReports::bannerLoadOk(int adsType) {
    if (onBannerLoadOk) return onBannerLoadOk(adsType);
    engine::log::info("mysdk: banner load ok adsType=" + std::to_string(adsType));
}

void AdapterReports::bannerLoadFail(int adsType) {
    if (onBannerLoadFail) return onBannerLoadFail(adsType);
    engine::log::info("mysdk: banner load fail adsType=" + std::to_string(adsType));
}

void AdapterReports::paidMax(const MaxPaid& p) {
    if (logEventAdsPaidMax) return logEventAdsPaidMax(p);
    // A shortened form of the report: country code, net placement and the second unit identifier
    // reach a receiver only.
    engine::log::info("mysdk: paid max adunitId=" + p.adUnitId + ", adSource=" + p.adSource + ", adformat=" + p.adformat +
                      ", revenue=" + std::to_string(p.revenue));
}

void AdapterReports::paidAdmob(const AdmobPaid& p) {
    if (logEventAdsPaidAdmob) return logEventAdsPaidAdmob(p);
    // Precision type and currency code are left out here; a receiver gets the whole struct.
    engine::log::info("mysdk: paid admob typeAds=" + std::to_string(p.typeAds) + ", adunitId=" + p.adunitId +
                      ", valueMicros=" + std::to_string(p.valueMicros));
}

}  // namespace mygame::sdk
