#pragma once
// The base of traps that run one timed action: its cycle length and its starting delay.
#include "engine/core/reflect.h"

class Obstacle_Trigger_Interface : public engine::Component {
public:
    float timer = 0;      // the trap's cycle length, seconds
    float timeDelay = 0;  // delay before it acts, seconds

    static void reflect(engine::Fields<Obstacle_Trigger_Interface>& f) {
        f("timer", &Obstacle_Trigger_Interface::timer)("timeDelay", &Obstacle_Trigger_Interface::timeDelay);
    }

    virtual void ChangeTrapStatus() {}

protected:
    Obstacle_Trigger_Interface() = default;
};
