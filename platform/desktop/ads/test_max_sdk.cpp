/*
 * Maps the MAX-style calls onto the test network and fans the network's events out to the
 * registered listeners. Loads and shows go straight through by unit id, and their results return
 * later through onAdEvent, which picks the listener method from the format and kind. Banner
 * settings are first stored as wishes and then pushed to the network as a whole. mutex_ is
 * released before the network or a listener is called, so a listener may use the SDK from inside
 * an event, except to add or remove listeners.
 */
#include "platform/desktop/ads/test_max_sdk.h"

#include <algorithm>

#include "engine/core/log.h"

namespace platform::desktop {

using mygame::sdk::MaxAdInfo;
using mygame::sdk::MaxBannerPosition;
using mygame::sdk::MaxErrorInfo;
using mygame::sdk::MaxSdkListener;

namespace {

const char* maxFormat(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Interstitial: return "INTER";
        default: return "REWARDED";
    }
}

// Error code given to listeners when a show is refused.
constexpr int kNotReady = -24;

}  // namespace

TestMaxSdk::TestMaxSdk(TestAdNetwork& network) : network_(network) { network_.attach(this); }

TestMaxSdk::~TestMaxSdk() { network_.detach(this); }

// Adding a listener twice has no effect, so it gets each event once.
void TestMaxSdk::addListener(MaxSdkListener* listener) {
    std::lock_guard lock(listenersMutex_);
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void TestMaxSdk::removeListener(MaxSdkListener* listener) {
    std::lock_guard lock(listenersMutex_);
    std::erase(listeners_, listener);
}

// Listeners are called in the order they were added, with listenersMutex_ held throughout. The
// mutex is not recursive, so a listener that added or removed one from inside its callback would
// block on it.
template <class F>
void TestMaxSdk::each(F&& call) {
    std::lock_guard lock(listenersMutex_);
    for (MaxSdkListener* l : listeners_) call(*l);
}

void TestMaxSdk::setSdkKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    sdkKey_ = key;
}

// The key has to be set first. Without one nothing is posted and no listener hears of it, but a
// later call can still succeed once setSdkKey has run. Each accepted call posts its own task, so
// calling twice notifies the listeners twice.
void TestMaxSdk::initializeSdk() {
    {
        std::lock_guard lock(mutex_);
        if (sdkKey_.empty()) {
            engine::log::error("test network: MAX initialised without an SDK key; it stays uninitialised");
            return;
        }
    }
    network_.postTo(this, network_.drawLatency(), [this] {
        {
            // The lock ends before the listeners run, because isInitialized takes the same mutex
            // and a listener may well ask it.
            std::lock_guard lock(mutex_);
            initialized_ = true;
        }
        mygame::sdk::MaxSdkConfiguration config{network_.profile().countryCode};
        each([&](MaxSdkListener& l) { l.onSdkInitialized(config); });
    });
}

bool TestMaxSdk::isInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

// Picks a network in proportion to its weight: with weights 3 and 1 the first fills about three of
// four. The generator is the one passed in, so the picks follow its seed. The profile must list at
// least one network, since the drawn index is used directly.
std::string TestMaxSdk::fillingNetwork(AdFormat, std::mt19937_64& random) {
    const auto& networks = network_.profile().networks;
    std::vector<double> weights;
    for (const auto& n : networks) weights.push_back(n.weight);
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    return networks[pick(random)].name;
}

void TestMaxSdk::onAdEvent(const AdEvent& e) {
    // A creative id of 0 means there is no fill and becomes an empty string, not "0".
    MaxAdInfo info{e.unitId,         maxFormat(e.format), e.fill.network, e.fill.networkPlacement, "",
                   e.fill.revenueUsd, e.fill.creativeId ? std::to_string(e.fill.creativeId) : ""};
    MaxErrorInfo error{e.errorCode, e.errorMessage};
    const std::string& id = e.unitId;
    using K = AdEvent::Kind;
    switch (e.format) {
        case AdFormat::Interstitial:
            each([&](MaxSdkListener& l) {
                switch (e.kind) {
                    case K::Loaded: l.onInterstitialLoaded(id, info); break;
                    case K::LoadFailed: l.onInterstitialLoadFailed(id, error); break;
                    case K::Displayed: l.onInterstitialDisplayed(id, info); break;
                    case K::DisplayFailed: l.onInterstitialDisplayFailed(id, error, info); break;
                    case K::Hidden: l.onInterstitialHidden(id, info); break;
                    case K::Clicked: l.onInterstitialClicked(id, info); break;
                    case K::RevenuePaid: l.onInterstitialRevenuePaid(id, info); break;
                    // Interstitials earn no reward, so this kind has no listener method here.
                    case K::Rewarded: break;
                }
            });
            break;
        case AdFormat::Rewarded:
            each([&](MaxSdkListener& l) {
                switch (e.kind) {
                    case K::Loaded: l.onRewardedLoaded(id, info); break;
                    case K::LoadFailed: l.onRewardedLoadFailed(id, error); break;
                    case K::Displayed: l.onRewardedDisplayed(id, info); break;
                    case K::DisplayFailed: l.onRewardedDisplayFailed(id, error, info); break;
                    case K::Hidden: l.onRewardedHidden(id, info); break;
                    case K::Clicked: l.onRewardedClicked(id, info); break;
                    case K::RevenuePaid: l.onRewardedRevenuePaid(id, info); break;
                    case K::Rewarded: l.onRewardedReceivedReward(id, info); break;
                }
            });
            break;
        case AdFormat::Banner:
            each([&](MaxSdkListener& l) {
                switch (e.kind) {
                    case K::Loaded: l.onBannerLoaded(id, info); break;
                    case K::LoadFailed: l.onBannerLoadFailed(id, error); break;
                    case K::Clicked: l.onBannerClicked(id, info); break;
                    case K::RevenuePaid: l.onBannerRevenuePaid(id, info); break;
                    // Displayed, DisplayFailed, Hidden and Rewarded are not passed on for banners.
                    default: break;
                }
            });
            break;
    }
}

void TestMaxSdk::loadInterstitial(const std::string& id) { network_.load(this, AdFormat::Interstitial, id); }
bool TestMaxSdk::isInterstitialReady(const std::string& id) const { return network_.isReady(this, id); }
void TestMaxSdk::showInterstitial(const std::string& id) { showFullScreen(AdFormat::Interstitial, id); }
void TestMaxSdk::loadRewardedAd(const std::string& id) { network_.load(this, AdFormat::Rewarded, id); }
bool TestMaxSdk::isRewardedAdReady(const std::string& id) const { return network_.isReady(this, id); }
void TestMaxSdk::showRewardedAd(const std::string& id) { showFullScreen(AdFormat::Rewarded, id); }

// The refusal is posted with no delay instead of being reported from inside this call, so
// listeners get it on the network's thread like other events, and the caller may still hold its
// own locks. The fill is empty, which gives listeners zero revenue and an empty creative id.
void TestMaxSdk::showFullScreen(AdFormat format, const std::string& id) {
    if (network_.show(this, format, id)) return;
    // Like the real SDK, a show of a unit that is not ready answers with a display failure.
    network_.postTo(this, 0, [this, format, id] {
        onAdEvent({AdEvent::Kind::DisplayFailed, format, id, {}, kNotReady, "Ad not ready"});
    });
}

// Copies the wish under the lock and sends it after releasing it. A unit without a wish gets the
// defaults here, because operator[] creates the entry.
void TestMaxSdk::place(const std::string& id) {
    BannerWish w;
    {
        std::lock_guard lock(mutex_);
        w = bannerWishes_[id];
    }
    network_.placeBanner(this, id, w.top, w.width, w.adaptive);
}

// Starts the banner afresh: the old placeholder goes, a new one is placed, and only then is a fill
// requested. Just the position is overwritten, so a width or adaptive setting made earlier for
// this id still applies.
void TestMaxSdk::createBanner(const std::string& id, MaxBannerPosition position) {
    {
        std::lock_guard lock(mutex_);
        bannerWishes_[id].top = position == MaxBannerPosition::TopCenter;
    }
    network_.destroyBanner(this, id);
    place(id);
    network_.loadBanner(this, id);
}

// Other keys are ignored. The adaptive setting is on only for the exact text "true"; "True" or "1"
// turns it off.
void TestMaxSdk::setBannerExtraParameter(const std::string& id, const std::string& key, const std::string& value) {
    if (key != "adaptive_banner") return;
    {
        std::lock_guard lock(mutex_);
        bannerWishes_[id].adaptive = value == "true";
    }
    place(id);
}

void TestMaxSdk::setBannerWidth(const std::string& id, float width) {
    {
        std::lock_guard lock(mutex_);
        bannerWishes_[id].width = width;
    }
    place(id);
}

void TestMaxSdk::updateBannerPosition(const std::string& id, MaxBannerPosition position) {
    {
        std::lock_guard lock(mutex_);
        bannerWishes_[id].top = position == MaxBannerPosition::TopCenter;
    }
    place(id);
}

void TestMaxSdk::showBanner(const std::string& id) { network_.setBannerVisible(this, id, true); }
void TestMaxSdk::hideBanner(const std::string& id) { network_.setBannerVisible(this, id, false); }

// Dropping the wish as well means that a banner created later under this id starts from the
// defaults.
void TestMaxSdk::destroyBanner(const std::string& id) {
    {
        std::lock_guard lock(mutex_);
        bannerWishes_.erase(id);
    }
    network_.destroyBanner(this, id);
}

engine::Rect TestMaxSdk::getBannerLayout(const std::string& id) const { return network_.bannerRect(this, id); }

// Read from the profile, so the country is available before initialisation has finished.
mygame::sdk::MaxSdkConfiguration TestMaxSdk::configuration() const { return {network_.profile().countryCode}; }

}  // namespace platform::desktop
