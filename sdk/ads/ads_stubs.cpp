/*
 * Queues the load failure of a stub adapter, unless its callback is empty.
 */
#include "sdk/ads/ads_stubs.h"

#include "sdk/plugin/ads_process_cb.h"

namespace mygame::sdk {

void AdsStub::fail(AdCallBack cb) {
    if (cb) AdsProcessCB::Enqueue([cb = std::move(cb)] { cb(AD_State::AD_LOAD_FAIL); });
}

}  // namespace mygame::sdk
