#pragma once
// Keeps a floating health bar placed under it level and facing one way, however the enemy turns.
#include "engine/core/component.h"

class PivotHealth : public engine::Component {
public:
    // After the enemy's own turn of the frame.
    void lateUpdate() override;
};
