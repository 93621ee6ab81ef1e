/*
 * The first enable starts a swing about z, and its completion starts a shorter tween back the
 * other way.
 */
#include "game/level/obstacle_spike_barrier.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

using namespace engine;

void Obstacle15_SpikeBarrier_Open::onEnable() {
    // It swings once: a pooled or re-enabled barrier stays where it stopped.
    if (swung_) return;
    swung_ = true;
    ChangeTrapStatus();
}

void Obstacle15_SpikeBarrier_Open::ChangeTrapStatus() { Swing(startRotateCloclwise ? -1.f : 1.f); }

void Obstacle15_SpikeBarrier_Open::Swing(float direction) {
    Transform& t = transform();
    Vec3 e = t.eulerAngles();
    // With timer 3 and direction -1 from z 0, the swing takes 1 second and turns 82.5 degrees; the
    // bounce then gives back 2.5 in about 0.67 seconds, leaving a net turn of 80.
    tween::rotate(t, {e.x, e.y, e.z + direction * swingDegrees}, timer / 3, RotateMode::FastBeyond360)
        .setEase(Ease::InSine)
        .setDelay(timeDelay)
        .onComplete([this, direction] {
            Transform& t = transform();
            Vec3 end = t.eulerAngles();
            tween::rotate(t, {end.x, end.y, end.z - direction * bounceDegrees}, timer / 4.5f, RotateMode::Fast)
                .setEase(Ease::OutCubic);
        });
}
