#pragma once
// A spinning saw blade that, when `moving`, slides to and fro along x without end.
#include "engine/core/reflect.h"

class Obstacle5_Saw_Horizontal_Movement : public engine::Component {
public:
    static constexpr float spinDegreesPerSecond = 500;
    static constexpr float turnPause = 0.25f;

    bool moving = false;
    bool moveFromLeft = false;
    float movementRange = 0;
    float timeMove = 1;

    static void reflect(engine::Fields<Obstacle5_Saw_Horizontal_Movement>& f) {
        f("moving", &Obstacle5_Saw_Horizontal_Movement::moving)(
            "moveFromLeft", &Obstacle5_Saw_Horizontal_Movement::moveFromLeft)(
            "movementRange", &Obstacle5_Saw_Horizontal_Movement::movementRange)(
            "timeMove", &Obstacle5_Saw_Horizontal_Movement::timeMove);
    }

    void onEnable() override;
    void update() override;

private:
    bool started_ = false;
    // direction +1 moves right, -1 left; each leg starts the next.
    void Move(float direction);
};
