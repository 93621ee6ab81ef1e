#pragma once
// Small helpers the network adapters share.
#include "sdk/ads/ad_types.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/object_ads_cf.h"
#include "sdk/plugin/ads_process_cb.h"

namespace mygame::sdk::detail {

// The record in force, or the defaults when the adapter has no orchestrator.
inline const ObjectAdsCf& recordInForce(const AdsHelper* helper) {
    static const ObjectAdsCf defaults("default");
    return helper && helper->currConfig ? *helper->currConfig : defaults;
}

// How long a load may go unanswered before it counts as failed: a network that never answers
// must not hold the orchestrator's walk. Loads usually answer within a few seconds.
constexpr float kLoadTimeoutSeconds = 15;

// A load request while another is unanswered joins it: every caller waiting hears the one result
// (the interstitial walk and the second interstitial's ask the same adapter). A request without
// a callback leaves the waiting ones as they are.
inline void keepLoadCallback(AdCallBack& kept, AdCallBack cb) {
    if (!cb) return;
    if (!kept) {
        kept = std::move(cb);
        return;
    }
    kept = [first = std::move(kept), second = std::move(cb)](AD_State state) {
        first(state);
        second(state);
    };
}

// Hands `state` to `cb` on a later main-thread turn.
inline void queueState(const AdCallBack& cb, AD_State state) {
    if (cb) AdsProcessCB::Enqueue([cb, state] { cb(state); });
}

}  // namespace mygame::sdk::detail
