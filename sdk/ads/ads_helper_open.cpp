// App-open eligibility and the cadence of the in-house open ad.
#include "engine/core/log.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/ads/my_ads_open.h"
#include "sdk/services/game_res.h"

namespace mygame::sdk {

using detail::store;

// Returns 0 for no ad and a positive number for yes. On a first open that number is the stored
// cf_open_ad_show_firstopen value itself, otherwise it is 1, so a caller can tell configured
// first-open values apart.
int AdsHelper::isShowOpenAds(bool isShowFirst) {
    const int showAt = store().getInt("cf_open_ad_showat", -1);
    const int countOpen = store().getInt("mem_gl_count_play", 0);
    const int levelShow = store().getInt("cf_open_ad_level_show", 3);
    const int showFirst = store().getInt("cf_open_ad_show_firstopen", 0);
    // The SDK's common level (its own count, not the game's level record).
    const int level = GameRes::LevelCommon();
    engine::log::info("mysdk: isShowOpenAds cfcountopenshow=" + std::to_string(showAt) +
                      ", countopenshow=" + std::to_string(countOpen) + ", cflv=" + std::to_string(levelShow) +
                      ", lv=" + std::to_string(level) + ", cfshowfirst=" + std::to_string(showFirst) +
                      ", isfirst=" + (isShowFirst ? "True" : "False"));
    // With showAt 3 and levelShow 3, a play count of 2 refuses, while count 3 at level 3 passes.
    // When no showAt is stored the default of -1 refuses, so the ad stays off until configured.
    if (showAt <= 0 || countOpen < showAt || level < levelShow) return 0;
    if (isShowFirst) {
        if (showFirst <= 0) return 0;
        engine::log::info("mysdk: isShowOpenAds first true");
        return showFirst;
    }
    engine::log::info("mysdk: isShowOpenAds true");
    return 1;
}

void AdsHelper::loadOpenAd() {
    if (currConfig->typeMyopenAd <= 0 || !MyAdsOpen::Instance) return;
    MyAdsOpen::Instance->loadMyOpenAds();
    MyAdsOpen::Instance->load(nullptr);
}

// Counts calls and tries on each typeMyopenAd-th one: with 3, two calls return false and the third
// tries.
bool AdsHelper::showOpenAd(AdCallBack cb) {
    const int every = currConfig->typeMyopenAd;
    if (every <= 0 || !MyAdsOpen::Instance) return false;
    if (++stepShowMyAdOpen < every) return false;
    // Reset before the ad is known to be ready, so a failed try also waits a full round.
    stepShowMyAdOpen = 0;
    return MyAdsOpen::Instance->isShow() && MyAdsOpen::Instance->show(std::move(cb));
}

}  // namespace mygame::sdk
