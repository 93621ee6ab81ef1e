/*
 * Enabling turns the chosen axis into a 360 degree turn, which an endlessly looping linear tween
 * applies to the pivot; with isRotate off or no pivot, nothing starts.
 */
#include "game/level/obstacle_self_spinner.h"

#include "engine/tween/tween.h"

using namespace engine;

void Obstacle_SelfSpinner::reflect(Fields<Obstacle_SelfSpinner>& f) {
    f("pivotRotate", &Obstacle_SelfSpinner::pivotRotate)("isRotate", &Obstacle_SelfSpinner::isRotate)(
        "spinningAxis", &Obstacle_SelfSpinner::spinningAxis)("timePerRound", &Obstacle_SelfSpinner::timePerRound)(
        "speed", &Obstacle_SelfSpinner::speed)("clockwise", &Obstacle_SelfSpinner::clockwise);
}

void Obstacle_SelfSpinner::onEnable() { StartSpinning(); }

void Obstacle_SelfSpinner::StartSpinning() {
    if (!isRotate) return;
    switch (spinningAxis) {
        case SpinAxis::x: RotateBody(360, 0, 0); break;
        case SpinAxis::y: RotateBody(0, 360, 0); break;
        case SpinAxis::z: RotateBody(0, 0, 360); break;
        case SpinAxis::xyz: RotateBody(360, 360, 360); break;
    }
}

void Obstacle_SelfSpinner::RotateBody(float axisX, float axisY, float axisZ) {
    Transform* pivot = pivotRotate.get();
    if (!pivot) return;
    // Re-enabling must not stack a second endless spin on the pivot.
    tween::kill(*pivot);
    Vec3 turn{axisX, axisY, axisZ};
    Vec3 start = pivot->eulerAngles();
    // From y 90, a clockwise turn aims at 450. FastBeyond360 keeps the whole turn, where a
    // shortest-way rotation would see no difference between the two angles. For the same reason
    // the restart from 90 shows no jump.
    tween::rotate(*pivot, clockwise ? start + turn : start - turn, timePerRound, RotateMode::FastBeyond360)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Restart);
}
