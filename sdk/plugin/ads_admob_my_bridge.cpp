/*
 * Connects the native ad module with the game's events, once for each of two bridge types that
 * share this template. The first object to awake claims its type's `Instance` and creates the
 * module; later ones stay idle. Messages from iOS come in as a method name and a text, are matched
 * in a table and handed to the handler. Paid messages are parsed first, and a malformed one is
 * dropped without an event.
 */
#include "sdk/plugin/ads_admob_my_bridge.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "sdk/plugin/ads_admob_my_android.h"
#include "sdk/plugin/ads_process_cb.h"

namespace mygame::plugin::Android {
namespace {

// `from_chars` takes no leading space or plus sign and reports overflow; the end check also
// refuses "12x", and empty text fails as well.
template <class T>
bool wholeNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Wants exactly two semicolons: "1;USD;2500" gives precision 1, currency "USD" and value 2500.
// `out` is changed only when all parts are good.
bool PaidText::parse(const std::string& text, PaidText& out) {
    const size_t a = text.find(';');
    if (a == std::string::npos) return false;
    const size_t b = text.find(';', a + 1);
    if (b == std::string::npos || text.find(';', b + 1) != std::string::npos) return false;
    PaidText p;
    p.currencyCode = text.substr(a + 1, b - a - 1);
    if (!wholeNumber(std::string_view(text).substr(0, a), p.precisionType)) return false;
    if (!wholeNumber(std::string_view(text).substr(b + 1), p.valueMicros)) return false;
    out = std::move(p);
    return true;
}

// The exchange succeeds only while `Instance` is null, so a duplicate leaves here without a name
// or a module and cannot create a second Java object.
template <class Self>
void AdsAdmobMyBridgeOf<Self>::awake() {
    Self* none = nullptr;
    if (!Instance.compare_exchange_strong(none, static_cast<Self*>(this))) return;
    gameObject().name = Self::kObjectName;
    adsAdmobIF = Self::makeModule();
}

// A duplicate being destroyed must not clear the live bridge's `Instance`. The owner clears it
// before the module goes, so nothing finds the bridge through it while the module is being torn
// down.
template <class Self>
void AdsAdmobMyBridgeOf<Self>::onDestroy() {
    if (Instance.load() != this) return;
    Instance.store(nullptr);
    adsAdmobIF.reset();
}

template <class Self>
void AdsAdmobMyBridgeOf<Self>::iOSCBBannerPaid(const std::string& text) {
    PaidText p;
    if (PaidText::parse(text, p)) onBannerPaid(p.precisionType, p.currencyCode, p.valueMicros);
}

// Messages arrive on the main thread: the interstitial and rewarded paid events are raised at once.
template <class Self>
void AdsAdmobMyBridgeOf<Self>::iOSCBFullPaid(const std::string& text) {
    PaidText p;
    if (PaidText::parse(text, p) && onInterstitialPaid.hasSubscribers())
        onInterstitialPaid.raise(p.precisionType, p.currencyCode, p.valueMicros);
}

template <class Self>
void AdsAdmobMyBridgeOf<Self>::iOSCBGiftPaid(const std::string& text) {
    PaidText p;
    if (PaidText::parse(text, p) && onRewardPaid.hasSubscribers())
        onRewardPaid.raise(p.precisionType, p.currencyCode, p.valueMicros);
}

// The handlers share one signature, even those with no use for the text, so that one table can
// hold them. True means the name was found, not that the text was valid.
template <class Self>
bool AdsAdmobMyBridgeOf<Self>::onMessage(const std::string& method, const std::string& text) {
    using Entry = void (AdsAdmobMyBridgeOf::*)(const std::string&);
    static const std::pair<const char*, Entry> entries[] = {
        {"iOSCBBannerLoaded", &AdsAdmobMyBridgeOf::iOSCBBannerLoaded},
        {"iOSCBBannerLoadFail", &AdsAdmobMyBridgeOf::iOSCBBannerLoadFail},
        {"iOSCBBannerClose", &AdsAdmobMyBridgeOf::iOSCBBannerClose},
        {"iOSCBBannerOpen", &AdsAdmobMyBridgeOf::iOSCBBannerOpen},
        {"iOSCBBannerClick", &AdsAdmobMyBridgeOf::iOSCBBannerClick},
        {"iOSCBBannerImpression", &AdsAdmobMyBridgeOf::iOSCBBannerImpression},
        {"iOSCBBannerPaid", &AdsAdmobMyBridgeOf::iOSCBBannerPaid},
        {"iOSCBonFullLoaded", &AdsAdmobMyBridgeOf::iOSCBonFullLoaded},
        {"iOSCBonFullLoadFail", &AdsAdmobMyBridgeOf::iOSCBonFullLoadFail},
        {"iOSCBonFullFailedToShow", &AdsAdmobMyBridgeOf::iOSCBonFullFailedToShow},
        {"iOSCBonFullShowed", &AdsAdmobMyBridgeOf::iOSCBonFullShowed},
        {"iOSCBonFullDismissed", &AdsAdmobMyBridgeOf::iOSCBonFullDismissed},
        {"iOSCBonFullImpresstion", &AdsAdmobMyBridgeOf::iOSCBonFullImpresstion},
        {"iOSCBFullPaid", &AdsAdmobMyBridgeOf::iOSCBFullPaid},
        {"iOSCBonGiftLoaded", &AdsAdmobMyBridgeOf::iOSCBonGiftLoaded},
        {"iOSCBonGiftLoadFail", &AdsAdmobMyBridgeOf::iOSCBonGiftLoadFail},
        {"iOSCBonGiftFailedToShow", &AdsAdmobMyBridgeOf::iOSCBonGiftFailedToShow},
        {"iOSCBonGiftShowed", &AdsAdmobMyBridgeOf::iOSCBonGiftShowed},
        {"iOSCBonGiftDismissed", &AdsAdmobMyBridgeOf::iOSCBonGiftDismissed},
        {"iOSCBonGiftImpresstion", &AdsAdmobMyBridgeOf::iOSCBonGiftImpresstion},
        {"iOSCBonGiftReward", &AdsAdmobMyBridgeOf::iOSCBonGiftReward},
        {"iOSCBGiftPaid", &AdsAdmobMyBridgeOf::iOSCBGiftPaid},
    };
    for (const auto& [name, entry] : entries)
        if (method == name) {
            (this->*entry)(text);
            return true;
        }
    return false;
}

// The module gets a lookup function instead of a pointer to the bridge, so it does not hold on to
// a bridge that is gone.
std::unique_ptr<AdsAdmobMyIF> AdsAdmobMyBridge::makeModule() {
    return std::make_unique<AdsAdmobMyAndroid>(&AdsAdmobMyBridge::callbacks);
}

std::unique_ptr<AdsAdmobMyIF> AdsAdmobMyLowBridge::makeModule() {
    return std::make_unique<AdsAdmobMyLowAndroid>(&AdsAdmobMyLowBridge::callbacks);
}

// The template's bodies are in this source file, so other files can link to them only through
// these instantiations; a further bridge type needs its own line here.
template class AdsAdmobMyBridgeOf<AdsAdmobMyBridge>;
template class AdsAdmobMyBridgeOf<AdsAdmobMyLowBridge>;

}  // namespace mygame::plugin::Android
