#pragma once
// A spike plate that slides left and right without end.
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

class Obstacle13_SpikePit : public engine::Component {
public:
    engine::Ref<engine::Transform> objMovement;
    float movingTime = 1;
    float movementRange = 0;
    float timeDelayChange = 0;

    static void reflect(engine::Fields<Obstacle13_SpikePit>& f) {
        f("objMovement", &Obstacle13_SpikePit::objMovement)("movingTime", &Obstacle13_SpikePit::movingTime)(
            "movementRange", &Obstacle13_SpikePit::movementRange)(
            "timeDelayChange", &Obstacle13_SpikePit::timeDelayChange);
    }

    void onEnable() override;

private:
    bool started_ = false;
    // direction -1 slides left, +1 right; each leg starts the next.
    void Slide(float direction);
};
