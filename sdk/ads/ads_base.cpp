/*
 * Supplies the state and defaults that network adapters share. On awake() the unit ids are read
 * from the store, with the built-in ids as fallback, and the load state is reset; ids set later
 * are written back under the same keys and so win at the next awake(). After a full-screen ad
 * ends, the close handlers may schedule a reload through the orchestrator.
 */
#include "sdk/ads/ads_base.h"

#include "engine/storage/store.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/plugin/ads_process_cb.h"

namespace mygame::sdk {
namespace {

// Type 0 with "full" gives "mem_df0_full_id". Changing the format would orphan the ids already
// stored.
std::string idKey(int adsType, const char* what) { return "mem_df" + std::to_string(adsType) + "_" + what + "_id"; }

}  // namespace

int AdsBase::getFullLoaded(bool) { return isFullLoaded ? 1 : 0; }
bool AdsBase::getGiftLoaded() { return isGiftLoaded; }

void AdsBase::awake() {
    auto& store = engine::Store::instance();
    appId = android_app_id;
    bannerId = store.getString(idKey(adsType, "bn"), android_bn_id);
    splashId = store.getString(idKey(adsType, "spl"), android_splash_id);
    fullId = store.getString(idKey(adsType, "full"), android_full_id);
    giftId = store.getString(idKey(adsType, "gift"), android_gift_id);
    nativeId = android_native_id;
    isFullLoading = isFullLoaded = isGiftLoading = isGiftLoaded = false;
    isNTLoading = isNTloaded = false;
    timeLoadBN = timeLoadFull = timeLoadGift = 0;
    dicBanner[0] = BannerType{};
    dicBanner[1] = BannerType{};
    isEnable = false;
    adsFullSubType = adsType;
    // Runs last, so an adapter's own set-up sees the ids and may override the values reset above.
    AdsAwake();
}

void AdsBase::setStoredId(std::string& field, const char* what, const std::string& id) {
    // A shorter id, an empty one included, leaves both the field and the store as they were.
    if (id.size() < 4) return;
    field = id;
    engine::Store::instance().setString(idKey(adsType, what), id);
}

void AdsBase::setBannerId(const std::string& id) { setStoredId(bannerId, "bn", id); }
void AdsBase::setSplashId(const std::string& id) { setStoredId(splashId, "spl", id); }
void AdsBase::setFullId(const std::string& id) { setStoredId(fullId, "full", id); }
void AdsBase::setGiftId(const std::string& id) { setStoredId(giftId, "gift", id); }

FullScreenFields AdsBase::fieldsOf(FullScreen format) {
    if (format == FullScreen::Rewarded)
        return {format, isGiftLoading, isGiftLoaded, timeLoadGift, GiftTryLoad, cbGiftLoad, cbGiftShow};
    return {format, isFullLoading, isFullLoaded, timeLoadFull, FullTryLoad, cbFullLoad, cbFullShow};
}

void AdsBase::onFullClose() {
    if (!advhelper || !advhelper->isFullLoadWhenClose) return;
    AdsHelper* helper = advhelper;
    // The level is read when the task runs, not at the close. No callback is passed, since nobody
    // waits for this reload.
    AdsProcessCB::Enqueue([helper] { helper->loadFull4ThisTurn(false, helper->levelCurr4Full(), false, nullptr); }, 2);
}

void AdsBase::onGiftClose() {
    if (!advhelper || !advhelper->isGiftLoadWhenClose) return;
    AdsHelper* helper = advhelper;
    AdsProcessCB::Enqueue([helper] { helper->loadGift4ThisTurn(helper->levelCurr4Gift(), nullptr); }, 2);
}

}  // namespace mygame::sdk
