/*
 * Carries ad calls from C++ to a Java object and its callbacks back to C++. Outgoing methods go
 * through `call`, which names the Java method and passes the arguments in order. Incoming
 * callbacks arrive in `invoke`, which finds the name in a table and forwards to the bridge that
 * the lookup function returns at that moment. Both directions are bound by text alone, so the
 * names must match the Java side exactly.
 */
#include "sdk/plugin/ads_admob_my_android.h"

#include "engine/core/log.h"

namespace mygame::plugin::Android {

// `bridge_` is set before the Java object is given `this`, so a callback that comes early already
// has its lookup. Without a Java runtime `module_` stays null and the object still exists, but its
// calls do nothing.
AdsAdmobMyAndroid::AdsAdmobMyAndroid(BridgeLookup bridge) : JavaProxy(kCallbackInterface), bridge_(bridge) {
    JavaRuntime* runtime = JavaRuntime::current();
    if (runtime) module_ = runtime->newObject(kModuleClass, {runtime->currentActivity(), static_cast<JavaProxy*>(this)});
    if (!module_) engine::log::error(std::string("mysdk: admob bridge cannot create ") + kModuleClass);
}

// The module goes first, so that no callback reaches this proxy once it is being destroyed.
AdsAdmobMyAndroid::~AdsAdmobMyAndroid() { module_.reset(); }

// Without a module the answer is an empty JavaValue, so the methods below need no check of their
// own.
JavaValue AdsAdmobMyAndroid::call(const char* method, const JavaArgs& args) {
    return module_ ? module_->call(method, args) : JavaValue{};
}

void AdsAdmobMyAndroid::Initialize() { call("Initialize"); }
void AdsAdmobMyAndroid::setBannerPos(int pos, float dxCenter) { call("setBannerPos", {pos, dxCenter}); }
void AdsAdmobMyAndroid::showBanner(const std::string& adsId, int pos, int orien, bool iPad, float dxCenter) {
    call("showBanner", {adsId, pos, orien, iPad, dxCenter});
}
void AdsAdmobMyAndroid::hideBanner() { call("hideBanner"); }
void AdsAdmobMyAndroid::clearCurrFull() { call("clearCurrFull"); }
void AdsAdmobMyAndroid::loadFull(const std::string& adsId) { call("loadFull", {adsId}); }
// `javaArg` reads from an argument list, so the single answer is wrapped in a list of one and read
// at index 0, with false as the fallback. The other bool methods do the same.
bool AdsAdmobMyAndroid::showFull() { return javaArg<bool>({call("showFull")}, 0, false); }
void AdsAdmobMyAndroid::clearCurrGift() { call("clearCurrGift"); }
void AdsAdmobMyAndroid::loadGift(const std::string& adsId) { call("loadGift", {adsId}); }
bool AdsAdmobMyAndroid::showGift() { return javaArg<bool>({call("showGift")}, 0, false); }
bool AdsAdmobMyAndroid::isFullReady() { return javaArg<bool>({call("isFullReady")}, 0, false); }
bool AdsAdmobMyAndroid::isGiftReady() { return javaArg<bool>({call("isGiftReady")}, 0, false); }

bool AdsAdmobMyAndroid::invoke(const std::string& m, const JavaArgs& a) {
    // Looked up anew for each callback, since a bridge may come and go while this proxy lives; one
    // pointer then serves both the null check and the call.
    AdsAdmobMyCallbacks* b = bridge_();
    // Argument 0 is read twice, as text and as a number, before the callback is known: failures
    // carry their message there, paid events their precision. Each table entry uses only what
    // belongs to it, so onFullPaidEvent with (1, "USD", 2500) becomes onFullPaid(1, "USD", 2500).
    const std::string err = javaArg<std::string>(a, 0);
    const int precision = javaArg<int>(a, 0);
    const std::string currency = javaArg<std::string>(a, 1);
    const int64_t micros = javaArg<int64_t>(a, 2);
    // Each entry: the Java callback's name and what it forwards to.
    static const struct {
        const char* name;
        void (*forward)(AdsAdmobMyCallbacks&, const std::string&, int, const std::string&, int64_t);
    } table[] = {
        {"onBannerLoaded", [](auto& b, auto&, int, auto&, int64_t) { b.onBannerLoaded(); }},
        {"onBannerLoadFail", [](auto& b, auto& e, int, auto&, int64_t) { b.onBannerLoadFail(e); }},
        {"onBannerClose", [](auto& b, auto&, int, auto&, int64_t) { b.onBannerClose(); }},
        {"onBannerOpen", [](auto& b, auto&, int, auto&, int64_t) { b.onBannerOpen(); }},
        {"onBannerClick", [](auto& b, auto&, int, auto&, int64_t) { b.onBannerClick(); }},
        {"onBannerImpression", [](auto& b, auto&, int, auto&, int64_t) { b.onBannerImpression(); }},
        {"onBannerPaidEvent", [](auto& b, auto&, int p, auto& c, int64_t v) { b.onBannerPaid(p, c, v); }},
        {"onFullLoaded", [](auto& b, auto&, int, auto&, int64_t) { b.onFullLoaded(); }},
        {"onFullLoadFail", [](auto& b, auto& e, int, auto&, int64_t) { b.onFullLoadFail(e); }},
        {"onFullFailedToShow", [](auto& b, auto& e, int, auto&, int64_t) { b.onFullFailedToShow(e); }},
        {"onFullShowed", [](auto& b, auto&, int, auto&, int64_t) { b.onFullShowed(); }},
        {"onFullDismissed", [](auto& b, auto&, int, auto&, int64_t) { b.onFullDismissed(); }},
        {"onFullImpresstion", [](auto& b, auto&, int, auto&, int64_t) { b.onFullImpresstion(); }},
        {"onFullPaidEvent", [](auto& b, auto&, int p, auto& c, int64_t v) { b.onFullPaid(p, c, v); }},
        {"onGiftLoaded", [](auto& b, auto&, int, auto&, int64_t) { b.onGiftLoaded(); }},
        {"onGiftLoadFail", [](auto& b, auto& e, int, auto&, int64_t) { b.onGiftLoadFail(e); }},
        {"onGiftFailedToShow", [](auto& b, auto& e, int, auto&, int64_t) { b.onGiftFailedToShow(e); }},
        {"onGiftShowed", [](auto& b, auto&, int, auto&, int64_t) { b.onGiftShowed(); }},
        {"onGiftDismissed", [](auto& b, auto&, int, auto&, int64_t) { b.onGiftDismissed(); }},
        {"onGiftImpresstion", [](auto& b, auto&, int, auto&, int64_t) { b.onGiftImpresstion(); }},
        {"onGiftReward", [](auto& b, auto&, int, auto&, int64_t) { b.onGiftReward(); }},
        {"onGiftPaidEvent", [](auto& b, auto&, int p, auto& c, int64_t v) { b.onGiftPaid(p, c, v); }},
    };
    for (const auto& entry : table) {
        if (m != entry.name) continue;
        if (b) entry.forward(*b, err, precision, currency, micros);
        // True tells that the name is known, even when no bridge was there and the callback was
        // dropped.
        return true;
    }
    return false;
}

}  // namespace mygame::plugin::Android
