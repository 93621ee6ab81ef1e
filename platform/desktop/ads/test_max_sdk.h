/*
 * Declares a front end that turns calls by unit id into requests to the shared TestAdNetwork and
 * its events into listener calls. Requests run on the caller's thread while answers arrive on the
 * network's, so the state is split between two mutexes, one for settings and one for the listener
 * list. Listeners are held as plain pointers and have to be removed before they are destroyed.
 */
#pragma once
// The MAX-like mediation SDK of the desktop: its units are filled by the test network, its
// events go to every listener on the network's thread.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/ads/test_ad_network.h"
#include "sdk/ads/max_sdk.h"

namespace platform::desktop {

class TestMaxSdk : public mygame::sdk::MaxSdk, private AdEventSink {
public:
    explicit TestMaxSdk(TestAdNetwork& network);
    ~TestMaxSdk() override;

    void addListener(mygame::sdk::MaxSdkListener* listener) override;
    void removeListener(mygame::sdk::MaxSdkListener* listener) override;

    void setSdkKey(const std::string& key) override;
    void initializeSdk() override;
    bool isInitialized() const override;

    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialReady(const std::string& adUnitId) const override;
    void showInterstitial(const std::string& adUnitId) override;
    void loadRewardedAd(const std::string& adUnitId) override;
    bool isRewardedAdReady(const std::string& adUnitId) const override;
    void showRewardedAd(const std::string& adUnitId) override;

    void createBanner(const std::string& adUnitId, mygame::sdk::MaxBannerPosition position) override;
    void setBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
    void setBannerWidth(const std::string& adUnitId, float width) override;
    void updateBannerPosition(const std::string& adUnitId, mygame::sdk::MaxBannerPosition position) override;
    void showBanner(const std::string& adUnitId) override;
    void hideBanner(const std::string& adUnitId) override;
    void destroyBanner(const std::string& adUnitId) override;
    engine::Rect getBannerLayout(const std::string& adUnitId) const override;

    mygame::sdk::MaxSdkConfiguration configuration() const override;

private:
    // What the game last asked for one banner. Each setter changes a single field while
    // placeBanner takes all three, so the others must be remembered here.
    struct BannerWish {
        bool top = false;
        bool adaptive = true;
        float width = 0;
    };
    void onAdEvent(const AdEvent& event) override;
    std::string fillingNetwork(AdFormat format, std::mt19937_64& random) override;
    void showFullScreen(AdFormat format, const std::string& adUnitId);
    void place(const std::string& adUnitId);
    template <class F> void each(F&& call);

    // The network must outlive this object, whose destructor still calls detach on it.
    TestAdNetwork& network_;
    mutable std::mutex mutex_;  // the SDK key, the initialised flag and the banner wishes
    std::string sdkKey_;
    // Set on the network's thread by the task that initializeSdk posts, not by the call itself.
    bool initialized_ = false;
    std::map<std::string, BannerWish> bannerWishes_;
    std::mutex listenersMutex_;  // held while an event runs, so removeListener can wait for it
    std::vector<mygame::sdk::MaxSdkListener*> listeners_;
};

}  // namespace platform::desktop
