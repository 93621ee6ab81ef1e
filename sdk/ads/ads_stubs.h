/*
 * AdsStub answers the load and show calls in one fixed way, and the classes derived from it add
 * only a name and, in four of them, a network number in adsType. The stubs keep no loading state,
 * so their calls may come in any order.
 */
#pragma once
// Adapters of networks this game does not carry: nothing is ever loaded, every load answers
// AD_LOAD_FAIL (through the main-thread queue) and shows answer false.
#include "sdk/ads/ads_base.h"

namespace mygame::sdk {

class AdsStub : public AdsBase {
public:
    void tryLoadBanner(int) override {}
    void loadBanner(int, AdCallBack cb) override { fail(std::move(cb)); }
    // The callback is dropped without an answer, so a caller has to go by the returned false.
    bool showBanner(int, int, int, AdCallBack, float) override { return false; }
    bool showBanner(int, engine::Rect, AdCallBack) override { return false; }
    void hideBanner(int) override {}
    void destroyBanner(int) override {}
    void tryLoadNative() override {}
    void loadNative(AdCallBack cb) override { fail(std::move(cb)); }
    bool showNative(engine::Rect, AdCallBack) override { return false; }
    void hideNative() override {}
    void clearCurrFull() override {}
    void tryLoadFull(bool) override {}
    void loadFull(bool, AdCallBack cb) override { fail(std::move(cb)); }
    bool showFull(bool, AdCallBack) override { return false; }
    void clearCurrGift() override {}
    void tryloadGift() override {}
    void loadGift(AdCallBack cb) override { fail(std::move(cb)); }
    bool showGift(AdCallBack) override { return false; }
    void InitAds() override {}
    void AdsAwake() override {}

private:
    // Takes the callback by value so that it can be moved into the queued lambda; an empty one
    // queues nothing.
    static void fail(AdCallBack cb);
};

// The plug-in-based AdMob slot: only decides whether network 0 is registered.
class AdsAdmob : public AdsStub {
public:
    // adsType is not set here and keeps what AdsBase gives it.
    std::string getname() override { return "adsmob"; }
};
class AdsFB : public AdsStub {
public:
    // Assigned in the body because an inherited member cannot stand in the initializer list.
    AdsFB() { adsType = network::Facebook; }
    std::string getname() override { return "fb"; }
};
class AdsUnity : public AdsStub {
public:
    AdsUnity() { adsType = network::Unity; }
    std::string getname() override { return "unity"; }
};
class AdsIron : public AdsStub {
public:
    AdsIron() { adsType = network::IronSource; }
    std::string getname() override { return "iron"; }
};
class AdsMoPub : public AdsStub {
public:
    AdsMoPub() { adsType = network::MoPub; }
    std::string getname() override { return "MoPub"; }
};

}  // namespace mygame::sdk
