/*
 * Blinks a marker object shortly before the strikes of a trap on the same object. start() copies
 * the trap's timing into firstStrike_ and period_; update() then advances clock_ and lets Warns()
 * decide whether the marker may show.
 */
#include "game/level/trap_warning.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/level/obstacle_spike_barrier.h"
#include "game/level/obstacle_spike_pit.h"

using namespace engine;

bool TrapWarning::Warns(float t, float firstStrike, float period, float warnTime) {
    if (firstStrike < 0 || t < firstStrike - warnTime) return false;
    if (t < firstStrike) return true;
    if (period <= 0) return false;
    // The next strike after t.
    const float next = firstStrike + period * (std::floor((t - firstStrike) / period) + 1);
    // With firstStrike 2, period 5 and warnTime 0.6, t = 6.5 gives floor(0.9) + 1 = 1, so next is
    // 7 and the warning is on.
    return next - t <= warnTime;
}

void TrapWarning::start() {
    if (auto* pit = gameObject().getComponent<Obstacle13_SpikePit>()) {
        firstStrike_ = pit->timeDelayChange;
        period_ = pit->timeDelayChange + pit->movingTime;
    } else if (auto* barrier = gameObject().getComponent<Obstacle15_SpikeBarrier_Open>()) {
        firstStrike_ = barrier->timeDelay;
        period_ = 0;
    }
    if (GameObject* m = marker.get()) m->setActive(false);
}

void TrapWarning::update() {
    clock_ += world().time().deltaTime;
    GameObject* m = marker.get();
    if (!m) return;
    // The blink phase comes from clock_ itself, so a warning can begin partway through a blink.
    const bool on = Warns(clock_, firstStrike_, period_, warnTime) && std::fmod(clock_ * blinkRate, 1.f) < 0.5f;
    if (m->activeSelf() != on) m->setActive(on);
}
