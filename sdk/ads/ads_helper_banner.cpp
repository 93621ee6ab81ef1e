// The banner: a request records the wish and walks the rotation list, then the fallback list,
// over the adapters until one shows a banner; a watchdog re-asks every 20 seconds after a
// failure. Also the in-house banner button and the native-ad path.
#include <map>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/ads/ads_text_formats.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/image_loader.h"

namespace mygame::sdk {

using detail::nowMs;
using detail::store;

namespace {

// Banner watchdog timings.
constexpr float kWatchdogSeconds = 20;
// A loaded banner counts as fresh for this long; after that the watchdog puts the status back to
// neutral without asking for a new banner.
constexpr int64_t kLoadOkStaleMs = 60000;
// One millisecond under the watchdog period, so a failure stamped at one tick is already old
// enough at the next. A failure reported 5 seconds after a tick is 15 seconds old at the next one
// and waits for the tick after it.
constexpr int64_t kRetryAfterFailMs = 19999;

// The map is a function-local static, so it is built on first use and shared by the whole program,
// not held per helper.
std::map<int, AdsHelper::BannerRectListener>& bannerRectListeners() {
    static std::map<int, AdsHelper::BannerRectListener> listeners;
    return listeners;
}

std::string rectText(const engine::Rect& r) {
    return "(x:" + std::to_string(r.x) + ", y:" + std::to_string(r.y) + ", width:" + std::to_string(r.width) +
           ", height:" + std::to_string(r.height) + ")";
}

}  // namespace

// Tokens count up from 1 and are not reused after an unsubscribe, so a stale token cannot remove
// somebody else's listener.
int AdsHelper::subscribeGetHighBanner(BannerRectListener listener) {
    static int nextToken = 1;
    bannerRectListeners()[nextToken] = std::move(listener);
    return nextToken++;
}

void AdsHelper::unsubscribeGetHighBanner(int token) { bannerRectListeners().erase(token); }

// Converts density-independent units to pixels on the 160 dpi base: 50 units on a 320 dpi screen
// give 100 pixels.
float AdsHelper::getBannerSize(int bannersize) { return engine::Screen::dpi() * float(bannersize) / 160.f; }

void AdsHelper::hideBannerBackground() {
    if (ImgBgBanner) ImgBgBanner->setActive(false);
}

// Stores the request in the members first and then starts the walk, so that replayBanner and the
// watchdog can repeat it later. A refused request returns before any of those members change.
void AdsHelper::showBanner(AD_BANNER_POS location, App_Open_ad_Orien orien, int width, float dxCenter) {
    if (isRemoveAds(0) || isNoAdsTime() || isDisableAds(0) ||
        deviceApiLevel < store().getInt("android_build_ver_show_bn", 0)) {
        hideBannerBackground();
        return;
    }
    // Every request is logged (the adaptive ones too, so that a run's log shows each banner asked
    // for); only a fixed width places the background.
    const float dpi = engine::Screen::dpi();
    engine::log::info("mysdk: ads helper showbanner w=" + std::to_string(width) + ", dpi=" + std::to_string(dpi) +
                      ", screen width=" + std::to_string(engine::Screen::width()));
    if (width > 0) {
        const float screenW = float(engine::Screen::width()), screenH = float(engine::Screen::height());
        if (ImgBgBanner)
            if (auto* rt = ImgBgBanner->getComponent<engine::RectTransform>()) {
                // Anchors are fractions of the screen. With 320 dpi, width 320 and a screen 1080
                // wide, the banner is 640 pixels plus 4 of margin, and 644 / 2160 gives about
                // 0.298 on either side of the centre.
                const float halfWidth = (dpi * float(width) / 160.f + 4) / (2 * screenW);
                // The background assumes a banner 50 units high plus 2 pixels: at 320 dpi that is
                // 102 pixels, divided by the screen height.
                const float height = (dpi * 50.f / 160.f + 2) / screenH;
                const bool top = location == AD_BANNER_POS::TOP;
                rt->anchorMin = {0.5f - halfWidth, top ? 1 - height : 0.f};
                rt->anchorMax = {0.5f + halfWidth, top ? 1.f : height};
                rt->sizeDelta = {0, 0};
                rt->anchoredPosition = {0, 0};
            }
    }
    hideBannerBackground();
    typeBn_ = 0;
    bnOrien_ = orien;
    bnLocation_ = location;
    bannerWidth_ = width;
    dxCenter_ = dxCenter;
    isShowBanner_ = true;
    if (listStepShowBNCircle_.empty() && listStepShowBNRe_.empty()) initListBanner();
    // The rotation position survives between requests, so a new request goes on with the entry
    // after the last one asked. It is wrapped here in case the list has become shorter.
    if (idxBNShowCircle_ >= int(listStepShowBNCircle_.size())) idxBNShowCircle_ = 0;
    idxBNLoad_ = 0;
    // A new number makes callbacks and queued steps of earlier walks recognisable as stale; they
    // compare their captured number with this one.
    ++bannerWalk_;
    // Step 0 is the rotation list and step 1 the fallback list; the count holds the steps left in
    // the current list. With two rotation and three fallback entries, a walk asks at most five
    // times.
    if (!listStepShowBNCircle_.empty()) {
        stepBNLoad_ = 0;
        countBNLoad_ = int(listStepShowBNCircle_.size());
    } else {
        stepBNLoad_ = 1;
        countBNLoad_ = int(listStepShowBNRe_.size());
    }
    // The wish is already recorded at this point, so a request made before initialisation or under
    // the app-open ad is kept and can be replayed.
    if (!isInitSuc_ || isShowMyopenAd) {
        isWaitShowBanner_ = true;
        engine::log::info("mysdk: ads helper wait show banner");
        return;
    }
    isWaitShowBanner_ = false;
    showBNCircle(typeBn_);
}

// Goes through showBanner in full, so the removal gates are checked again and a new walk begins.
void AdsHelper::replayBanner() { showBanner(bnLocation_, bnOrien_, bannerWidth_, dxCenter_); }

// Takes one step of the walk: it picks one entry, moves the position on and asks that adapter. The
// next step comes from the failure callback, so a walk stops by itself once an adapter answers
// with something other than a failure.
void AdsHelper::showBNCircle(int type) {
    AdsBase* entry = nullptr;
    if (countBNLoad_ > 0) {
        if (stepBNLoad_ == 1) {
            if (!listStepShowBNRe_.empty()) {
                if (idxBNLoad_ >= int(listStepShowBNRe_.size())) idxBNLoad_ = 0;
                entry = listStepShowBNRe_[idxBNLoad_];
                // The position moves before the adapter is asked, so a failure answered at once
                // already finds the next entry.
                idxBNLoad_ = (idxBNLoad_ + 1) % int(listStepShowBNRe_.size());
            }
            --countBNLoad_;
        } else if (!listStepShowBNCircle_.empty()) {
            if (idxBNShowCircle_ >= int(listStepShowBNCircle_.size())) idxBNShowCircle_ = 0;
            entry = listStepShowBNCircle_[idxBNShowCircle_];
            idxBNShowCircle_ = (idxBNShowCircle_ + 1) % int(listStepShowBNCircle_.size());
            // The switch to the fallback list happens while the last rotation entry is being
            // asked, so a failure of that entry continues at the head of the fallback list.
            if (--countBNLoad_ <= 0) {
                stepBNLoad_ = 1;
                idxBNLoad_ = 0;
                countBNLoad_ = int(listStepShowBNRe_.size());
            }
        } else {
            countBNLoad_ = 0;
        }
    }
    // Both lists are used up or empty. The walk ends here, and a further attempt needs a new
    // showBanner.
    if (!entry) {
        FIRhelper::logEvent("ErrShowBanner");
        return;
    }
    const int walk = bannerWalk_;
    // While this flag is set, entries other than AdmobMy are hidden and passed over. The next step
    // goes through the queue instead of a direct call, so a row of skipped entries does not deepen
    // the stack.
    if (isShowBNAdsMob && entry->adsType != network::AdmobMy) {
        entry->hideBanner(type);
        AdsProcessCB::Enqueue(
            [self = this, walk] {
                if (Instance == self && self->bannerWalk_ == walk) self->nextBannerStepIfWanted();
            },
            0.001f);
    } else {
        entry->showBanner(type, int(bnLocation_), bannerWidth_,
                          [self = this, walk](AD_State state) {
                              // The answer may arrive after this helper has been replaced; the
                              // comparison uses only the pointer value, before anything is read
                              // through it.
                              if (Instance != self) return;
                              if (state == AD_State::AD_LOAD_OK || state == AD_State::AD_SHOW) self->stateMybanner_ = -1;
                              // An answer of an earlier walk steps nothing of the walk in hand.
                              if (state == AD_State::AD_LOAD_FAIL && self->bannerWalk_ == walk) self->nextBannerStepIfWanted();
                          },
                          dxCenter_);
    }
    // The flag lets only the first step that reaches an adapter start the watchdog. Both times are
    // seeded with now, so that ages are not measured from an unset value.
    if (!isCallReloadBanner_) {
        isCallReloadBanner_ = true;
        tbnLoadOk_ = tbnLoadFail_ = nowMs();
        startBannerWatchdog();
    }
}

// A banner hidden or destroyed in the meantime clears the wish, and a late failure then ends the
// walk instead of bringing the banner back.
void AdsHelper::nextBannerStepIfWanted() {
    if (isShowBanner_) showBNCircle(typeBn_);
}

// Runs every 20 seconds for the whole run, until banners are removed. A failure is re-asked
// whenever it is 20 seconds old, not only while no banner has loaded yet: one failure after a
// banner had loaded would otherwise lose the banner for the rest of the run.
void AdsHelper::startBannerWatchdog() {
    // The helper is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // frame, while the captures would die with this temporary lambda at the first suspension.
    startCoroutine([](AdsHelper* self) -> engine::Co {
        while (true) {
            co_await engine::wait(kWatchdogSeconds);
            // Without a network the status and times stay untouched, so an old failure is retried
            // at the first tick that finds a connection.
            if (plugin::Android::GameUtil::current().isNetworkReachable()) {
                const int64_t now = nowMs();
                if (self->statusLoadBanner_ == 1 && now - self->tbnLoadOk_ > kLoadOkStaleMs) {
                    self->statusLoadBanner_ = 0;
                    self->tbnLoadOk_ = self->tbnLoadFail_ = now;
                } else if (self->statusLoadBanner_ == -1 && now - self->tbnLoadFail_ > kRetryAfterFailMs) {
                    self->statusLoadBanner_ = 0;
                    self->tbnLoadFail_ = now;
                    if (self->isShowBanner_) {
                        engine::log::info("mysdk: ads helper reload banner");
                        // The request is copied before the teardown, so the new call does not
                        // depend on what destroyBanner does to the members.
                        const AD_BANNER_POS location = self->bnLocation_;
                        const App_Open_ad_Orien orien = self->bnOrien_;
                        const int width = self->bannerWidth_;
                        const float dx = self->dxCenter_;
                        // destroyBanner clears the wish and showBanner sets it again. If
                        // showBanner is refused by its gates, the wish stays cleared and later
                        // ticks do not retry.
                        self->destroyBanner(0);
                        self->showBanner(location, orien, width, dx);
                    }
                }
            }
            if (isRemoveAds(0)) co_return;
        }
    }(this));
}

void AdsHelper::onBannerLoadOk(int) {
    tbnLoadOk_ = tbnLoadFail_ = nowMs();
    statusLoadBanner_ = 1;
    isLoadBannerok_ = true;
}

void AdsHelper::onBannerLoadFail(int) {
    // The time of the first failure in a row counts.
    if (statusLoadBanner_ == -1) return;
    // Were each failure stamped, a network failing every 10 seconds would keep the time fresh and
    // the 20-second retry would not come due.
    tbnLoadFail_ = nowMs();
    statusLoadBanner_ = -1;
}

void AdsHelper::onGetBanner(int adType, const engine::Rect& r) {
    engine::log::info("aaaaa=" + rectText(r));
    // The loop runs over a copy, so a listener may subscribe or unsubscribe during its call
    // without invalidating the iteration. One removed during the loop can still receive this
    // rectangle.
    auto listeners = bannerRectListeners();
    for (const auto& [token, listener] : listeners) listener(adType, r);
}

// Goes over all adapters, not just the last one asked, because a walk may have touched several of
// them.
void AdsHelper::hideEveryBanner(int type, bool destroy) {
    for (const auto& [number, a] : listAds_) {
        a->hideBanner(type);
        if (destroy) a->destroyBanner(type);
    }
}

// The wish is cleared before the adapters are called, so a failure they report while being hidden
// does not start another step.
void AdsHelper::forgetBanner(int type, bool destroy) {
    hideBannerBackground();
    isShowBanner_ = false;
    isWaitShowBanner_ = false;
    hideEveryBanner(type, destroy);
}

void AdsHelper::hideBanner(int type) { forgetBanner(type, false); }

void AdsHelper::destroyBanner(int type) { forgetBanner(type, true); }

// The banner is taken off the screen but the wish stays set, which is what lets onHideMyAdsOpen
// bring it back.
void AdsHelper::onShowMyAdsOpen() {
    isShowMyopenAd = true;
    if (!isShowBanner_) return;
    hideBannerBackground();
    hideEveryBanner(typeBn_, false);
}

void AdsHelper::onHideMyAdsOpen() {
    // Must be cleared before the replay; otherwise showBanner would find the app-open ad still up
    // and merely wait.
    isShowMyopenAd = false;
    if (isShowBanner_) replayBanner();
}

// ---- the in-house banner ----

void AdsHelper::initMyBanner() {
    const std::string value = store().getString("key_my_banner", "");
    if (value.size() < 6) return;
    // The value is an image and a link separated by a semicolon: "a;b" gives image a and action b,
    // and further parts are ignored. With fewer than two parts both members keep their old values.
    const std::vector<std::string> parts = splitNonEmpty(value, ';');
    if (parts.size() < 2) return;
    imgBanner_ = parts[0];
    actionBanner_ = parts[1];
}

void AdsHelper::showMyBanner(engine::Button* mybanner) {
    if (!mybanner) return;
    // Removing the old listeners first keeps repeated calls from stacking up, which would open the
    // link several times per click.
    mybanner->onClick.removeAllListeners();
    // The link is read at click time, so a value filled in by initMyBanner further down is the one
    // used.
    mybanner->onClick.addListener([self = this] {
        if (Instance == self) plugin::Android::GameHelper::gotoLink(self->actionBanner_);
    });
    // The button stays unclickable until its picture has arrived; each early return below leaves
    // it so.
    mybanner->interactable = false;
    if (imgBanner_.size() <= 2) initMyBanner();
    // Negative once an adapter has loaded or shown a banner; the in-house picture is then not
    // requested.
    if (stateMybanner_ < 0) return;
    if (imgBanner_.size() <= 3 || !ImageLoader::Instance) return;
    engine::Ref<engine::Button> button(mybanner);
    ImageLoader::Instance->LoadImageSprite(imgBanner_, 640, 100, [button](const engine::Sprite& sprite) {
        // The button may be gone by the time the picture arrives, so it is looked up again here.
        engine::Button* b = button.get();
        if (!b || sprite.empty()) return;
        if (auto* image = b->gameObject().getComponent<engine::Image>()) image->sprite = sprite;
        b->interactable = true;
    });
}

// ---- native ads ----

void AdsHelper::showNative(const engine::Rect& pos) {
    engine::log::info("mysdk: ads helper showNative");
    if (isRemoveAds(0)) return;
    // The walk consumes this list, so it is refilled once it has run empty.
    if (listStepShowNative_.empty()) initListNative();
    posNative_ = pos;
    isShowNatie_ = true;
    idxNative_ = 0;
    showNativeCircle();
}

void AdsHelper::showNativeCircle() {
    if (listStepShowNative_.empty()) return;
    AdsBase* entry = listStepShowNative_[std::min<size_t>(idxNative_, listStepShowNative_.size() - 1)];
    idxNative_ = 0;
    // The entry is removed before it is asked, so a failure answered at once finds its successor
    // at the front. An empty list ends the walk.
    listStepShowNative_.erase(listStepShowNative_.begin());
    entry->showNative(posNative_, [self = this](AD_State state) {
        if (Instance == self && state == AD_State::AD_LOAD_FAIL && self->isShowNatie_) self->showNativeCircle();
    });
}

void AdsHelper::hideNative() {
    // Cleared first, so that a failure reported from now on does not ask the next adapter.
    isShowNatie_ = false;
    for (const auto& [number, a] : listAds_) a->hideNative();
}

}  // namespace mygame::sdk
