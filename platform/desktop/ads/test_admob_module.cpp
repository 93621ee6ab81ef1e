/*
 * Answers Java-style calls, picked by method name, with actions on the test network, and turns the
 * network's events into named calls on the game's proxy. Both directions share the unit ids and
 * the creative ids of the loaded and showing ads, guarded by mutex_. A full-screen ad goes from a
 * load to its Loaded event, then to a show and that show's events, which are matched by creative
 * id before they reach the proxy. No proxy method runs while mutex_ is held, so the game may call
 * back into call() from inside one.
 */
#include "platform/desktop/ads/test_admob_module.h"

#include <cmath>

#include "engine/core/log.h"

namespace platform::desktop {

using namespace mygame::plugin::Android;

namespace {

// The paid event's precision: AdMob reports 3 for a precise value.
constexpr int kPrecisionPrecise = 3;

// Gives the game a non-null activity to hand to newObject, which refuses a null one. A call on it
// returns an empty value.
class DesktopActivity : public JavaObject {
public:
    JavaValue call(const std::string&, const JavaArgs&) override { return {}; }
};

}  // namespace

TestAdmobModule::TestAdmobModule(TestAdNetwork& network, JavaProxy* callbacks) : network_(network), callbacks_(callbacks) {
    network_.attach(this);
}

// Detaching comes before the members are destroyed: once it returns, onAdEvent can no longer run
// and touch mutex_ or the proxy pointer.
TestAdmobModule::~TestAdmobModule() { network_.detach(this); }

// Call it without mutex_, which is not recursive: the proxy may react to an event by entering
// call() on the same thread, for instance to load the next ad.
void TestAdmobModule::callback(const std::string& method, const JavaArgs& args) {
    if (!callbacks_->invoke(method, args))
        engine::log::error("test network: " + std::string(kCallbackInterface) + " has no method " + method);
}

JavaValue TestAdmobModule::call(const std::string& method, const JavaArgs& args) {
    if (method == "Initialize") {
        std::lock_guard lock(mutex_);
        initialized_ = true;
        return {};
    }
    // showBanner takes mutex_ itself, so this branch must not lock first.
    if (method == "showBanner") {
        showBanner(javaArg<std::string>(args, 0), javaArg<int>(args, 1), javaArg<float>(args, 4));
        return {};
    }
    if (method == "setBannerPos") {
        std::lock_guard lock(mutex_);
        network_.placeBanner(this, bannerUnit_, javaArg<int>(args, 0) == 0, 0, true);
        return {};
    }
    if (method == "hideBanner") {
        std::lock_guard lock(mutex_);
        network_.setBannerVisible(this, bannerUnit_, false);
        return {};
    }
    if (method == "loadFull" || method == "loadGift") {
        const bool full = method == "loadFull";
        std::string unit = javaArg<std::string>(args, 0);
        {
            // A new id drops the old unit's ad before taking over the slot, while the same id
            // keeps its fill.
            std::lock_guard lock(mutex_);
            std::string& slot = full ? fullUnit_ : giftUnit_;
            if (slot != unit) network_.clear(this, slot);  // one ad of each kind at a time
            slot = unit;
        }
        network_.load(this, full ? AdFormat::Interstitial : AdFormat::Rewarded, unit);
        return {};
    }
    if (method == "clearCurrFull" || method == "clearCurrGift") {
        std::lock_guard lock(mutex_);
        network_.clear(this, method == "clearCurrFull" ? fullUnit_ : giftUnit_);
        return {};
    }
    // The lock spans both the network's show and the recording of the showing id. Otherwise
    // Displayed could reach onAdEvent first, fail the id comparison and be dropped.
    if (method == "showFull") {
        std::lock_guard lock(mutex_);
        return showFullScreen(AdFormat::Interstitial, fullUnit_);
    }
    if (method == "showGift") {
        std::lock_guard lock(mutex_);
        return showFullScreen(AdFormat::Rewarded, giftUnit_);
    }
    if (method == "isFullReady" || method == "isGiftReady") {
        std::lock_guard lock(mutex_);
        const std::string& unit = method == "isFullReady" ? fullUnit_ : giftUnit_;
        return !unit.empty() && network_.isReady(this, unit);
    }
    engine::log::error("test network: " + std::string(kClassName) + " has no method " + method);
    return {};
}

// The caller holds mutex_. The id is recorded only for an accepted show, so a refused one leaves
// the creative on screen still matched to its events.
bool TestAdmobModule::showFullScreen(AdFormat format, std::string& unit) {
    if (unit.empty() || !network_.show(this, format, unit)) return false;
    if (format == AdFormat::Interstitial)
        fullShowing_ = fullLoaded_;
    else
        giftShowing_ = giftLoaded_;
    return true;
}

// Repeating the call for a unit that is already loaded only moves and shows it. A new unit, or one
// without a fill, is also loaded, and the previous unit's placeholder is destroyed to keep a
// single banner.
void TestAdmobModule::showBanner(const std::string& unitId, int pos, float) {
    std::lock_guard lock(mutex_);
    const bool sameUnit = unitId == bannerUnit_;
    bool loaded = false;
    for (const BannerView& b : network_.banners())
        if (b.unitId == unitId) loaded = b.loaded;
    if (!sameUnit) network_.destroyBanner(this, bannerUnit_);
    bannerUnit_ = unitId;
    network_.placeBanner(this, unitId, pos == 0, 0, true);
    network_.setBannerVisible(this, unitId, true);
    if (!sameUnit || !loaded) network_.loadBanner(this, unitId);
}

void TestAdmobModule::onAdEvent(const AdEvent& e) {
    using K = AdEvent::Kind;
    if (e.format != AdFormat::Banner) {
        std::lock_guard lock(mutex_);
        const bool full = e.format == AdFormat::Interstitial;
        if (e.kind == K::Loaded) (full ? fullLoaded_ : giftLoaded_) = e.fill.creativeId;
        const bool ofAShow = e.kind == K::Displayed || e.kind == K::DisplayFailed || e.kind == K::Hidden ||
                             e.kind == K::Rewarded || e.kind == K::Clicked;
        // Say creative 7 is showing and 8 loads meanwhile: fullLoaded_ becomes 8 but fullShowing_
        // stays 7, so the Hidden of 7 passes. After 8 is shown, a late event of 7 is dropped. An
        // id of 0 means the event carries no fill, so there is nothing to compare and it passes.
        if (ofAShow && e.fill.creativeId && e.fill.creativeId != (full ? fullShowing_ : giftShowing_)) return;
    }
    const char* prefix = e.format == AdFormat::Banner ? "onBanner" : e.format == AdFormat::Interstitial ? "onFull" : "onGift";
    const std::string p = prefix;
    const JavaArgs error{e.errorMessage};
    // Revenue goes out in micros: 0.0123 USD becomes 12300. Rounding keeps a product that lands
    // just under the whole number from losing one.
    const JavaArgs paid{kPrecisionPrecise, std::string("USD"), int64_t(std::llround(e.fill.revenueUsd * 1e6))};
    switch (e.kind) {
        case K::Loaded: callback(p + "Loaded"); break;
        case K::LoadFailed: callback(p + "LoadFail", error); break;
        case K::Displayed:
            if (e.format == AdFormat::Banner) {
                callback(p + "Open");
            } else {
                callback(p + "Showed");
                callback(p + "Impresstion");
            }
            break;
        case K::DisplayFailed: callback(p + "FailedToShow", error); break;
        case K::Hidden: callback(e.format == AdFormat::Banner ? p + "Close" : p + "Dismissed"); break;
        case K::Clicked: callback(p + "Click"); break;
        case K::RevenuePaid:
            // A banner's impression is reported here, with its payment; full-screen ads report
            // theirs with Displayed.
            if (e.format == AdFormat::Banner) callback(p + "Impression");
            callback(p + "PaidEvent", paid);
            break;
        case K::Rewarded: callback(p + "Reward"); break;
    }
}

DesktopJavaRuntime::DesktopJavaRuntime(TestAdNetwork& network)
    : network_(network), activity_(std::make_unique<DesktopActivity>()) {}

DesktopJavaRuntime::~DesktopJavaRuntime() = default;

JavaObject* DesktopJavaRuntime::currentActivity() { return activity_.get(); }

// Returns null, after logging, for an unknown class or wrong arguments, so the caller has to
// check. The new module keeps the network reference and the raw proxy pointer, and both must
// outlive it.
std::unique_ptr<JavaObject> DesktopJavaRuntime::newObject(const std::string& className, const JavaArgs& args) {
    if (className != TestAdmobModule::kClassName) {
        engine::log::error("desktop java: no class " + className);
        return nullptr;
    }
    auto* activity = javaArg<JavaObject*>(args, 0, nullptr);
    auto* proxy = javaArg<JavaProxy*>(args, 1, nullptr);
    if (args.size() != 2 || !activity || !proxy || proxy->javaInterface() != TestAdmobModule::kCallbackInterface) {
        engine::log::error("desktop java: " + className + " needs (activity, " + TestAdmobModule::kCallbackInterface + ")");
        return nullptr;
    }
    return std::make_unique<TestAdmobModule>(network_, proxy);
}

}  // namespace platform::desktop
