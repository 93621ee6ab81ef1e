#pragma once
// What the adapters report beyond the callbacks of the request in progress: banner results for
// the orchestrator's banner watchdog and paid impressions for analytics. Those parts install
// their receivers here; a report with no receiver is only logged. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/rect.h"

namespace mygame::sdk {

struct MaxPaid {
    std::string adUnitId, adUnitIdentifier, adSource, adformat;
    double revenue = 0;
    std::string countrycode, netplacement;
};

struct AdmobPaid {
    int typeAds = 0;  // 0 banner, 1 interstitial, 2 rewarded
    std::string adunitId;
    int precisionType = 0;
    std::string currencyCode;
    int64_t valueMicros = 0;
};

struct AdapterReports {
    static inline std::function<void(int adsType, const engine::Rect& screenRect)> onGetBanner;
    static inline std::function<void(int adsType)> onBannerLoadOk;
    static inline std::function<void(int adsType)> onBannerLoadFail;
    static inline std::function<void(const MaxPaid&)> logEventAdsPaidMax;
    static inline std::function<void(const AdmobPaid&)> logEventAdsPaidAdmob;
    // The screen orientation handed with a banner: 0 portrait, 1 landscape.
    static inline std::function<int()> bannerOrientation;

    static void getBanner(int adsType, const engine::Rect& r);
    static void bannerLoadOk(int adsType);
    static void bannerLoadFail(int adsType);
    static void paidMax(const MaxPaid& p);
    static void paidAdmob(const AdmobPaid& p);
    static int orientation() { return bannerOrientation ? bannerOrientation() : 0; }
};

}  // namespace mygame::sdk
