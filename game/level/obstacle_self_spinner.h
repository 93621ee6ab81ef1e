#pragma once
// A part that spins without end about one axis or all three, a full turn every timePerRound.
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

class Obstacle_SelfSpinner : public engine::Component {
public:
    enum class SpinAxis { x = 0, y = 1, z = 2, xyz = 3 };

    engine::Ref<engine::Transform> pivotRotate;
    bool isRotate = false;
    SpinAxis spinningAxis = SpinAxis::x;
    float timePerRound = 1;  // seconds per turn
    float speed = 0;
    bool clockwise = true;

    static void reflect(engine::Fields<Obstacle_SelfSpinner>& f);

    void onEnable() override;
    // Turns the pivot by these angles (negated unless clockwise) each round, from where it stands.
    void RotateBody(float axisX, float axisY, float axisZ);

protected:
    void StartSpinning();
};
ENGINE_ENUM(Obstacle_SelfSpinner::SpinAxis, "x", "y", "z", "xyz")
