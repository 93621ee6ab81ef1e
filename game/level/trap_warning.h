#pragma once
// A trap's warning: a marker (stripes, a glow) that blinks in the last `warnTime` seconds before
// each strike of the trap beside it, and is hidden the rest of the time, so that a player sees
// the danger coming rather than learning it from lost health.
//
// The strikes are read from the trap on the same object when it starts, so the warning follows
// the trap's own numbers: a sliding spike plate strikes when each slide begins (after its delay,
// then every delay + slide time); a spiked barrier strikes once, after its delay. A trap of
// another kind (or none) gives no strikes, and the marker stays hidden. It counts game time from
// the moment it is first enabled, as the trap does.
#include "engine/core/reflect.h"

class TrapWarning : public engine::Component {
public:
    engine::Ref<engine::GameObject> marker;
    float warnTime = 0.6f;  // seconds before a strike that the warning starts
    float blinkRate = 6;    // blinks per second while it warns

    static void reflect(engine::Fields<TrapWarning>& f) {
        f("marker", &TrapWarning::marker, {.about = "shown, blinking, only while a strike is near"})(
            "warnTime", &TrapWarning::warnTime, {.min = 0, .unit = "s", .about = "how long before a strike it warns"})(
            "blinkRate", &TrapWarning::blinkRate, {.min = 0, .unit = "1/s", .about = "blinks per second"});
    }

    // Whether, `t` seconds after the trap started, a strike at firstStrike + k x period (k = 0,
    // 1, ...; only the first when period is 0; none when firstStrike is below 0) is at most
    // `warnTime` ahead.
    static bool Warns(float t, float firstStrike, float period, float warnTime);

    float firstStrike() const { return firstStrike_; }
    float period() const { return period_; }

    void start() override;
    void update() override;

private:
    float firstStrike_ = -1, period_ = 0, clock_ = 0;
};
