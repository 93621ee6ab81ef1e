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

// Hands `state` to `cb` on a later main-thread turn.
inline void queueState(const AdCallBack& cb, AD_State state) {
    if (cb) AdsProcessCB::Enqueue([cb, state] { cb(state); });
}

}  // namespace mygame::sdk::detail
