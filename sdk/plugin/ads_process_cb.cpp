/*
 * Keeps one process-wide queue that Enqueue fills and runDue empties against elapsed time. The
 * queue is a static apart from the component, so work posted before a component wakes waits there
 * until runDue is called.
 */
#include "sdk/plugin/ads_process_cb.h"

#include <cstdio>
#include <cstdlib>

#include "sdk/plugin/game_util.h"

namespace mygame::sdk {
namespace {
AdsProcessCB* gInstance = nullptr;
}

AdsProcessCB& AdsProcessCB::instance() {
    if (!gInstance) {
        std::fputs("mysdk: AdsProcessCB is missing from the scene\n", stderr);
        std::abort();
    }
    return *gInstance;
}

engine::MainQueue& AdsProcessCB::queue() {
    static engine::MainQueue q;
    return q;
}

void AdsProcessCB::Enqueue(std::function<void()> action) { queue().post(std::move(action), 0); }

void AdsProcessCB::Enqueue(std::function<void()> action, float delaySeconds) {
    queue().post(std::move(action), delaySeconds);
}

void AdsProcessCB::runDue() {
    // Delays run on the clock that never jumps: a device clock set back must not hold them.
    queue().drain(static_cast<double>(plugin::Android::TimeUtil::current().getElapsedMs()) / 1000.0);
}

size_t AdsProcessCB::pending() { return queue().size(); }
void AdsProcessCB::clearAll() { queue().clear(); }

void AdsProcessCB::awake() {
    // The first component to wake keeps the slot; a later one leaves it alone.
    if (!gInstance) gInstance = this;
}

void AdsProcessCB::onDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

}  // namespace mygame::sdk
