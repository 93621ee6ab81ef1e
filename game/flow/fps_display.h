#pragma once
// A development overlay: the smoothed frame time and rate in the top left corner.
#include "engine/core/component.h"

class FPSDisplay : public engine::Component {
public:
    float deltaTime = 0;  // unscaled frame time, smoothed

    void update() override;
    void onGui() override;
};
