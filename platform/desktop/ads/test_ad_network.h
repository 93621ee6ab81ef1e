#pragma once
// The desktop test ad network: fills banner, interstitial and rewarded units after a latency
// and with a fill rate from its profile, plays full-screen test creatives, keeps banner
// placeholders, and sends its events on its own thread (AdScheduler). Both front ends (the
// MAX-like SDK and the native AdMob module) sit on one network, since the screen shows one
// creative at a time. All randomness is drawn when the game calls, from one seeded generator,
// so a run on the simulated clock repeats exactly.
//
// What is on screen is plain state (creative(), banners()) for the window to draw; the window
// forwards the player's clicks with clickClose() and clickAd().
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/rect.h"
#include "platform/desktop/ads/ad_profile.h"
#include "platform/desktop/ads/ad_scheduler.h"

namespace platform::desktop {

enum class AdFormat { Banner, Interstitial, Rewarded };

struct AdFill {
    std::string network;           // the filling network's name
    std::string networkPlacement;  // its own unit id
    double revenueUsd = 0;         // paid for one impression
    uint64_t creativeId = 0;       // this fill's own number, as the network reports it
};

struct AdEvent {
    enum class Kind { Loaded, LoadFailed, Displayed, DisplayFailed, Hidden, Clicked, RevenuePaid, Rewarded };
    Kind kind;
    AdFormat format;
    std::string unitId;
    AdFill fill;
    int errorCode = 0;
    std::string errorMessage;
};

// A front end of the network: gets its units' events on the network's thread.
class AdEventSink {
public:
    virtual ~AdEventSink() = default;
    virtual void onAdEvent(const AdEvent& event) = 0;
    // The filling network's name for a fill of this front end's `format`.
    virtual std::string fillingNetwork(AdFormat format, std::mt19937_64& random) = 0;
};

// The full-screen test creative as the window draws it. Rects are fractions of the screen,
// origin at the top left.
struct CreativeView {
    bool showing = false;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId, network;
    double secondsLeft = 0;    // of the interstitial's stay or the rewarded countdown
    bool closeVisible = false;
    bool rewardEarned = false;  // the rewarded countdown ran to its end
    engine::Rect closeButton{0.86f, 0.03f, 0.1f, 0.056f};
    engine::Rect adButton{0.2f, 0.78f, 0.6f, 0.08f};  // "Learn more": a click on the ad
};

struct BannerView {
    std::string unitId;
    std::string network;  // the filling network's name
    bool loaded = false;
    bool visible = false;
    bool top = false;
    engine::Rect pixels;  // screen pixels, origin at the top left
};

class TestAdNetwork {
public:
    TestAdNetwork(AdProfile profile, AdScheduler::Clock clock);
    ~TestAdNetwork();

    const AdProfile& profile() const { return profile_; }
    AdScheduler& scheduler() { return scheduler_; }
    int64_t nowMs() const { return scheduler_.nowMs(); }
    // Latency of one answer, drawn from the profile.
    int64_t drawLatency();

    // Full-screen units. Loading a unit that is loading does nothing; a loaded one answers again.
    void load(AdEventSink* sink, AdFormat format, const std::string& unitId);
    bool isReady(const AdEventSink* sink, const std::string& unitId) const;
    void clear(const AdEventSink* sink, const std::string& unitId);
    // Starts the creative of a loaded unit; false (and nothing happens) when it is not loaded
    // or another creative is on screen. An accepted show may still fail to display (fault).
    bool show(AdEventSink* sink, AdFormat format, const std::string& unitId);

    // Banners: one placeholder per unit. Loading replaces an earlier fill of the unit.
    void loadBanner(AdEventSink* sink, const std::string& unitId);
    void placeBanner(const AdEventSink* sink, const std::string& unitId, bool top, float widthPx, bool adaptive);
    void setBannerVisible(const AdEventSink* sink, const std::string& unitId, bool visible);
    void destroyBanner(const AdEventSink* sink, const std::string& unitId);
    engine::Rect bannerRect(const AdEventSink* sink, const std::string& unitId) const;

    // The player's clicks on the creative; false when there was nothing to click.
    bool clickClose();
    bool clickAd();

    CreativeView creative() const;
    // Whether a creative covers the game (what the frame loop asks, without copying the view).
    bool creativeShowing() const;
    // Rewarded creatives that ran to the end of their countdown, since the start.
    uint64_t rewardsEarned() const;
    // Creatives that came on screen, since the start.
    uint64_t creativesShown() const;
    // How far the clock-jump fault has moved the device clock.
    int64_t deviceClockOffsetMs() const;
    std::vector<BannerView> banners() const;
    // Front ends attach when made and detach before they go: no event reaches a front end
    // after detach returns.
    void attach(const AdEventSink* sink);
    void detach(const AdEventSink* sink);
    // Runs `task` on the network's thread after `delayMs`, unless `sink` has detached by then.
    void postTo(const AdEventSink* sink, int64_t delayMs, std::function<void()> task);

private:
    using Key = std::pair<const AdEventSink*, std::string>;
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        enum class State { Empty, Loading, Ready } state = State::Empty;
        AdFill fill;
    };
    struct Banner {
        AdEventSink* sink = nullptr;
        bool loaded = false, visible = false, top = false, adaptive = true;
        float widthPx = 0;
        uint64_t serial = 0;
        AdFill fill;
    };
    // The decisions about one show, all drawn when it starts.
    struct Creative {
        bool showing = false;
        uint64_t serial = 0;
        AdEventSink* sink = nullptr;
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        AdFill fill;
        int64_t displayedAt = 0;
        int64_t lengthMs = 0, closeDelayMs = 0;
        bool rewardEarned = false;
        bool missingHidden = false, rewardAfterHidden = false, staleEvents = false;
    };

    bool roll(double probability);
    double drawUsd(AdFormat format);
    // Sends `event` to `sink` after `delayMs` (twice under the duplicate fault).
    void emitLocked(AdEventSink* sink, AdEvent event, int64_t delayMs);
    void postLocked(const AdEventSink* sink, int64_t delayMs, std::function<void()> task);
    void closeCreativeLocked();
    engine::Rect bannerRectLocked(const Banner& b) const;

    const AdProfile profile_;
    mutable std::mutex mutex_;
    std::mt19937_64 random_;
    std::map<Key, Unit> units_;
    std::map<Key, Banner> banners_;
    Creative creative_;
    uint64_t nextSerial_ = 1;
    uint64_t rewardsEarned_ = 0;
    uint64_t creativesShown_ = 0;
    int64_t clockOffsetMs_ = 0;
    std::map<const AdEventSink*, uint64_t> attached_;  // front end -> its generation
    std::mutex deliverMutex_;  // held while an event is delivered, so detach can wait for it
    AdScheduler scheduler_;  // last: its thread stops first
};

}  // namespace platform::desktop
