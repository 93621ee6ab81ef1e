#pragma once
// A spiked barrier that swings open once, a little past its stop, and bounces back.
#include "game/level/obstacle_trigger_interface.h"

class Obstacle15_SpikeBarrier_Open : public Obstacle_Trigger_Interface {
public:
    using Super = Obstacle_Trigger_Interface;
    static constexpr float swingDegrees = 82.5f;
    static constexpr float bounceDegrees = 2.5f;

    bool startRotateCloclwise = false;

    static void reflect(engine::Fields<Obstacle15_SpikeBarrier_Open>& f) {
        f("startRotateCloclwise", &Obstacle15_SpikeBarrier_Open::startRotateCloclwise);
    }

    void onEnable() override;
    void ChangeTrapStatus() override;

private:
    bool swung_ = false;
    // direction -1 turns clockwise (z falls), +1 anticlockwise.
    void Swing(float direction);
};
