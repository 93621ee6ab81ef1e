/*
 * Simulates an ad network: it answers loads after a drawn latency, runs the one creative on show,
 * keeps the banners and injects the profile's faults. load() moves a unit from Empty through
 * Loading to Ready, show() uses the ad up, and timers or clicks lead to closeCreativeLocked().
 * Outcomes reach a sink as events, through emitLocked() and postLocked(). mutex_ guards the state;
 * deliverMutex_ is held while a sink is called and is taken first when both are needed. Every draw
 * comes from one generator seeded by the profile, so an added draw changes the later ones.
 */
#include "platform/desktop/ads/test_ad_network.h"

#include <algorithm>
#include <cmath>

namespace platform::desktop {
namespace {

constexpr int kNoFill = 204;
constexpr int kDisplayFailed = -23;
constexpr int64_t kRewardedCloseAfterRewardMs = 300;  // headless: the player reads "reward earned"
constexpr int64_t kLateRewardMs = 300;                // the reward that comes after the hidden event
constexpr int64_t kHourMs = 3'600'000;

const char* formatTag(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "inter";
        default: return "rewarded";
    }
}

}  // namespace

TestAdNetwork::TestAdNetwork(AdProfile profile, AdScheduler::Clock clock)
    : profile_(std::move(profile)), random_(profile_.seed), scheduler_(clock) {}

TestAdNetwork::~TestAdNetwork() = default;

// A probability of 0 draws nothing, so a fault that is off leaves the random sequence as it was; 1
// always hits, because the draw stays below 1. Callers hold mutex_, which guards the generator.
bool TestAdNetwork::roll(double probability) {
    return probability > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < probability;
}

int64_t TestAdNetwork::drawLatency() {
    std::lock_guard lock(mutex_);
    return std::uniform_int_distribution<int64_t>(profile_.latencyMinMs, profile_.latencyMaxMs)(random_);
}

double TestAdNetwork::drawUsd(AdFormat format) {
    const double* r = format == AdFormat::Banner         ? profile_.bannerUsd
                      : format == AdFormat::Interstitial ? profile_.interstitialUsd
                                                         : profile_.rewardedUsd;
    return std::uniform_real_distribution<double>(r[0], r[1])(random_);
}

// Each attach gets a fresh number, so events posted for an earlier attachment of the same address
// are dropped by postLocked().
void TestAdNetwork::attach(const AdEventSink* sink) {
    std::lock_guard lock(mutex_);
    attached_[sink] = nextSerial_++;
}

void TestAdNetwork::detach(const AdEventSink* sink) {
    // Taken first to wait for a task that another thread is delivering; after the erase below,
    // later ones find no attachment and are dropped.
    std::lock_guard deliver(deliverMutex_);
    std::lock_guard lock(mutex_);
    attached_.erase(sink);
    std::erase_if(units_, [&](const auto& kv) { return kv.first.first == sink; });
    std::erase_if(banners_, [&](const auto& kv) { return kv.first.first == sink; });
    if (creative_.sink == sink) creative_ = Creative{};
}

// Remembers the sink's attachment number now and checks it again when the task is due: a sink
// detached or attached anew in between doesn't hear it. For a sink that isn't attached nothing is
// scheduled. The caller holds mutex_.
void TestAdNetwork::postLocked(const AdEventSink* sink, int64_t delayMs, std::function<void()> task) {
    auto it = attached_.find(sink);
    if (it == attached_.end()) return;
    const uint64_t generation = it->second;
    scheduler_.after(delayMs, [this, sink, generation, task = std::move(task)] {
        std::lock_guard deliver(deliverMutex_);
        {
            std::lock_guard lock(mutex_);
            auto a = attached_.find(sink);
            if (a == attached_.end() || a->second != generation) return;
        }
        // mutex_ is released by now, so the sink may call load() or show() from its handler;
        // deliverMutex_ is still held, so detach() on another thread can't finish under the
        // running task.
        task();
    });
}

void TestAdNetwork::postTo(const AdEventSink* sink, int64_t delayMs, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    postLocked(sink, delayMs, std::move(task));
}

void TestAdNetwork::emitLocked(AdEventSink* sink, AdEvent event, int64_t delayMs) {
    // Decided when the event is emitted, not when it is delivered. Both copies go out in one task,
    // with no other event between them.
    const int times = roll(profile_.faults.duplicateEvents) ? 2 : 1;
    postLocked(sink, delayMs, [sink, times, event = std::move(event)] {
        for (int i = 0; i < times; ++i) sink->onAdEvent(event);
    });
}

// A unit already loading ignores the call, and a ready one announces the same fill again.
// Otherwise the fault rolls decide up front how this load ends, and the timers only carry that out
// after checking that the unit is still loading.
void TestAdNetwork::load(AdEventSink* sink, AdFormat format, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    Unit& u = units_[{sink, unitId}];
    u.format = format;
    // Drawn before the state is checked, so even an ignored load advances the random sequence.
    const int64_t latency = std::uniform_int_distribution<int64_t>(profile_.latencyMinMs, profile_.latencyMaxMs)(random_);
    if (u.state == Unit::State::Loading) return;
    if (u.state == Unit::State::Ready) {
        emitLocked(sink, {AdEvent::Kind::Loaded, format, unitId, u.fill}, latency);
        return;
    }
    u.state = Unit::State::Loading;
    const bool filled = roll(profile_.fillFor(unitId)) && !roll(profile_.faults.loadFailure);
    AdFill fill;
    if (filled) {
        fill.network = sink->fillingNetwork(format, random_);
        fill.networkPlacement = "test-" + std::string(formatTag(format)) + "-" + unitId;
        fill.revenueUsd = drawUsd(format);
        fill.creativeId = nextSerial_++;
    }
    const Key key{sink, unitId};
    if (roll(profile_.faults.loadNoAnswer)) {
        // The request is lost: the unit can be loaded again, but this load is never answered.
        scheduler_.after(latency, [this, key] {
            std::lock_guard inner(mutex_);
            auto it = units_.find(key);
            if (it != units_.end() && it->second.state == Unit::State::Loading) it->second.state = Unit::State::Empty;
        });
        return;
    }
    const int64_t answerIn = roll(profile_.faults.lateAnswer) ? profile_.faults.lateAnswerMs : latency;
    // -1 stands for no expiry. Otherwise the time runs from the answer, not from the request:
    // answered at 800 ms with 2000 drawn, the ad is gone at 2800.
    const int64_t expiresAfter =
        filled && roll(profile_.faults.expireBeforeShow) ? std::uniform_int_distribution<int64_t>(500, 5000)(random_) : -1;
    scheduler_.after(answerIn, [this, key, sink, format, filled, fill, expiresAfter] {
        std::lock_guard inner(mutex_);
        auto it = units_.find(key);
        if (it == units_.end() || it->second.state != Unit::State::Loading) return;  // cleared meanwhile
        it->second.state = filled ? Unit::State::Ready : Unit::State::Empty;
        it->second.fill = fill;
        if (filled)
            emitLocked(sink, {AdEvent::Kind::Loaded, format, key.second, fill}, 0);
        else
            emitLocked(sink, {AdEvent::Kind::LoadFailed, format, key.second, {}, kNoFill, "No Fill"}, 0);
        if (expiresAfter < 0) return;
        const uint64_t creative = fill.creativeId;
        // Expiry sends no event; isReady() simply turns false. Comparing the creative id keeps the
        // timer of an ad already shown from emptying a newer fill of the same unit.
        scheduler_.after(expiresAfter, [this, key, creative] {
            std::lock_guard later(mutex_);
            auto u = units_.find(key);
            if (u != units_.end() && u->second.state == Unit::State::Ready && u->second.fill.creativeId == creative)
                u->second.state = Unit::State::Empty;
        });
    });
}

bool TestAdNetwork::isReady(const AdEventSink* sink, const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    auto it = units_.find({sink, unitId});
    return it != units_.end() && it->second.state == Unit::State::Ready;
}

void TestAdNetwork::clear(const AdEventSink* sink, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    units_.erase({sink, unitId});
}

// False means nothing will be shown and no event follows; true means the outcome comes as events,
// which may be DisplayFailed. One creative at a time is on show, whichever sink it belongs to.
bool TestAdNetwork::show(AdEventSink* sink, AdFormat format, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    auto it = units_.find({sink, unitId});
    if (it == units_.end() || it->second.state != Unit::State::Ready || creative_.showing) return false;
    Unit& u = it->second;
    u.state = Unit::State::Empty;  // an ad is shown once
    // Jumps add up, an hour forward or back with equal odds. Only the reported device clock moves;
    // the scheduler's timers don't.
    if (roll(profile_.faults.clockJump)) clockOffsetMs_ += roll(0.5) ? kHourMs : -kHourMs;
    if (roll(profile_.faults.showRefused)) return false;  // the network says no: the ad is gone
    const int64_t displayLatency = std::uniform_int_distribution<int64_t>(30, 120)(random_);
    if (roll(profile_.faults.showFailure)) {
        emitLocked(sink, {AdEvent::Kind::DisplayFailed, format, unitId, u.fill, kDisplayFailed,
                          "test network: the creative failed to display"},
                   displayLatency);
        return true;
    }
    const bool rewarded = format == AdFormat::Rewarded;
    Creative c;
    c.showing = true;
    c.serial = nextSerial_++;
    c.sink = sink;
    c.format = format;
    c.unitId = unitId;
    c.fill = u.fill;
    // The creative counts as showing from now, but its length and close delay run from the later
    // display time. With a latency of 80 ms and a 5 s close delay, closing is accepted 5080 ms
    // after show().
    c.displayedAt = scheduler_.nowMs() + displayLatency;
    c.lengthMs = int64_t(1000 * (rewarded ? profile_.rewardedSeconds : profile_.interstitialSeconds));
    c.closeDelayMs = int64_t(1000 * (rewarded ? profile_.rewardedCloseDelaySeconds : profile_.interstitialCloseDelaySeconds));
    c.missingHidden = roll(profile_.faults.missingHidden);
    c.rewardAfterHidden = rewarded && roll(profile_.faults.rewardAfterHidden);
    c.staleEvents = roll(profile_.faults.staleEvents);
    creative_ = c;
    ++creativesShown_;
    emitLocked(sink, {AdEvent::Kind::Displayed, format, unitId, c.fill}, displayLatency);
    emitLocked(sink, {AdEvent::Kind::RevenuePaid, format, unitId, c.fill}, displayLatency);
    // The timers keep the serial because creative_ is reused: a creative closed early leaves its
    // timers waiting, and they mustn't touch the next one.
    const uint64_t serial = c.serial;
    if (rewarded) {
        scheduler_.at(c.displayedAt + c.lengthMs, [this, serial] {
            std::lock_guard inner(mutex_);
            if (!creative_.showing || creative_.serial != serial) return;  // closed early
            creative_.rewardEarned = true;
            ++rewardsEarned_;
            // Under these two faults closeCreativeLocked() sends the reward instead.
            if (!creative_.rewardAfterHidden && !creative_.staleEvents)
                emitLocked(creative_.sink, {AdEvent::Kind::Rewarded, AdFormat::Rewarded, creative_.unitId, creative_.fill}, 0);
        });
    }
    if (profile_.headless) {
        // A rewarded creative of 10 s earns its reward 10000 ms after display and closes at 10300
        // ms, so the reward comes first.
        const int64_t closeAt = c.displayedAt + c.lengthMs + (rewarded ? kRewardedCloseAfterRewardMs : 0);
        scheduler_.at(closeAt, [this, serial] {
            std::lock_guard inner(mutex_);
            if (creative_.showing && creative_.serial == serial) closeCreativeLocked();
        });
    }
    return true;
}

void TestAdNetwork::closeCreativeLocked() {
    Creative& c = creative_;
    c.showing = false;
    // Under the stale-events fault the end of this show is heard only after the orchestrator's
    // showing flag has expired, when the next show may be on, and twice.
    const int64_t endIn = c.staleEvents ? std::uniform_int_distribution<int64_t>(profile_.faults.staleEventsMs[0], profile_.faults.staleEventsMs[1])(random_) : 0;
    const int times = c.staleEvents ? 2 : 1;
    // With endIn at 10000 the stale rounds give Rewarded at 9800, Hidden at 10000, Rewarded at
    // 10300 and Hidden at 10500. Under the late-reward fault alone, Hidden goes out at once and
    // Rewarded 300 ms after. A reward not yet earned at closing isn't sent.
    for (int i = 0; i < times; ++i) {
        if (!c.missingHidden) emitLocked(c.sink, {AdEvent::Kind::Hidden, c.format, c.unitId, c.fill}, endIn + i * 500);
        if (c.format == AdFormat::Rewarded && c.rewardEarned && (c.rewardAfterHidden || c.staleEvents))
            emitLocked(c.sink, {AdEvent::Kind::Rewarded, c.format, c.unitId, c.fill},
                       c.staleEvents ? endIn - 200 + i * 500 : kLateRewardMs);
    }
}

bool TestAdNetwork::clickClose() {
    std::lock_guard lock(mutex_);
    if (!creative_.showing || scheduler_.nowMs() < creative_.displayedAt + creative_.closeDelayMs) return false;
    closeCreativeLocked();
    return true;
}

bool TestAdNetwork::clickAd() {
    std::lock_guard lock(mutex_);
    if (!creative_.showing) return false;
    emitLocked(creative_.sink, {AdEvent::Kind::Clicked, creative_.format, creative_.unitId, creative_.fill}, 0);
    return true;
}

// Counts rewards when they are earned, even if a fault delays the event.
uint64_t TestAdNetwork::rewardsEarned() const {
    std::lock_guard lock(mutex_);
    return rewardsEarned_;
}

uint64_t TestAdNetwork::creativesShown() const {
    std::lock_guard lock(mutex_);
    return creativesShown_;
}

int64_t TestAdNetwork::deviceClockOffsetMs() const {
    std::lock_guard lock(mutex_);
    return clockOffsetMs_;
}

bool TestAdNetwork::creativeShowing() const {
    std::lock_guard lock(mutex_);
    return creative_.showing;
}

CreativeView TestAdNetwork::creative() const {
    std::lock_guard lock(mutex_);
    CreativeView v;
    const Creative& c = creative_;
    if (!c.showing) return v;
    const int64_t now = scheduler_.nowMs();
    v.showing = true;
    v.format = c.format;
    v.unitId = c.unitId;
    v.network = c.fill.network;
    // Clamped at 0, as a creative may stay open past its length: 2500 ms left gives 2.5, 400 ms
    // over gives 0.
    v.secondsLeft = std::max<int64_t>(0, c.displayedAt + c.lengthMs - now) / 1000.0;
    v.closeVisible = now >= c.displayedAt + c.closeDelayMs;
    v.rewardEarned = c.rewardEarned;
    return v;
}

void TestAdNetwork::loadBanner(AdEventSink* sink, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    Banner& b = banners_[{sink, unitId}];
    b.sink = sink;
    // The banner isn't drawn until the new answer, yet keeps its placement and visibility. The new
    // serial voids answers to earlier loads.
    b.loaded = false;
    b.serial = nextSerial_++;
    const int64_t latency = std::uniform_int_distribution<int64_t>(profile_.latencyMinMs, profile_.latencyMaxMs)(random_);
    const bool filled = roll(profile_.fillFor(unitId)) && !roll(profile_.faults.loadFailure);
    AdFill fill;
    if (filled) {
        fill.network = sink->fillingNetwork(AdFormat::Banner, random_);
        fill.networkPlacement = "test-banner-" + unitId;
        fill.revenueUsd = drawUsd(AdFormat::Banner);
    }
    const Key key{sink, unitId};
    const uint64_t serial = b.serial;
    scheduler_.after(latency, [this, key, sink, serial, filled, fill] {
        std::lock_guard inner(mutex_);
        auto it = banners_.find(key);
        if (it == banners_.end() || it->second.serial != serial) return;  // replaced or destroyed
        it->second.loaded = filled;
        it->second.fill = fill;
        if (!filled) {
            emitLocked(sink, {AdEvent::Kind::LoadFailed, AdFormat::Banner, key.second, {}, kNoFill, "No Fill"}, 0);
            return;
        }
        emitLocked(sink, {AdEvent::Kind::Loaded, AdFormat::Banner, key.second, fill}, 0);
        // Banners have no show() step, so revenue is paid on load, visible or not.
        emitLocked(sink, {AdEvent::Kind::RevenuePaid, AdFormat::Banner, key.second, fill}, 0);
    });
}

void TestAdNetwork::placeBanner(const AdEventSink* sink, const std::string& unitId, bool top, float widthPx, bool adaptive) {
    std::lock_guard lock(mutex_);
    // Creates the entry if needed, so a banner may be placed before it is loaded.
    // setBannerVisible() creates none and does nothing for an unknown banner.
    Banner& b = banners_[{sink, unitId}];
    b.top = top;
    b.widthPx = widthPx;
    b.adaptive = adaptive;
}

void TestAdNetwork::setBannerVisible(const AdEventSink* sink, const std::string& unitId, bool visible) {
    std::lock_guard lock(mutex_);
    auto it = banners_.find({sink, unitId});
    if (it != banners_.end()) it->second.visible = visible;
}

void TestAdNetwork::destroyBanner(const AdEventSink* sink, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    banners_.erase({sink, unitId});
}

// Coordinates are the profile's pixels with y growing downward, and the banner is centred across
// the screen. A width of 0 or less means the full width.
engine::Rect TestAdNetwork::bannerRectLocked(const Banner& b) const {
    const float screenW = float(profile_.screenWidth), screenH = float(profile_.screenHeight);
    const float w = (b.adaptive || b.widthPx <= 0) ? screenW : std::min(b.widthPx, screenW);
    // An adaptive banner grows with the width (about 15% of it in points), between 50 and 90 points.
    const float points = b.adaptive ? std::clamp(std::round(w / profile_.density * 0.15f), 50.f, 90.f) : 50.f;
    // An adaptive banner 1080 px wide at density 3 is 360 points wide; 15% of that is 54 points,
    // so the height is 162 px.
    const float h = points * profile_.density;
    return {(screenW - w) / 2, b.top ? 0.f : screenH - h, w, h};
}

engine::Rect TestAdNetwork::bannerRect(const AdEventSink* sink, const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    auto it = banners_.find({sink, unitId});
    return it == banners_.end() ? engine::Rect{} : bannerRectLocked(it->second);
}

// Lists hidden banners and those not loaded as well; the flags let the caller filter.
std::vector<BannerView> TestAdNetwork::banners() const {
    std::lock_guard lock(mutex_);
    std::vector<BannerView> out;
    for (const auto& [key, b] : banners_)
        out.push_back({key.second, b.fill.network, b.loaded, b.visible, b.top, bannerRectLocked(b)});
    return out;
}

}  // namespace platform::desktop
