/*
 * Collects the colliders in a sphere, updates the remembered nearest object and casts sight lines.
 * It ends by turning the given transform and calling the "in visible" hook, or by calling the "out
 * visible" hook when nothing was seen.
 */
#include "game/player/base_find_nearest.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"

void BaseFindNearest::FindVisibleTargets(engine::Transform& _transOrigin, engine::Transform& _rot, float _fovDistanceCheck,
                                         float _positionYStartCheckRaycast, float) {
    visibleTargets.clear();
    // Starting at the radius means a collider that only reaches into the sphere, with its position
    // at or beyond that distance from the origin, does not become the nearest.
    float best = _fovDistanceCheck;
    auto& physics = world().system<engine::Physics>();
    physics.overlapSphere(transform().position(), _fovDistanceCheck, targetMask.bits, found_);
    targetsInViewRadius.assign(found_.begin(), found_.end());

    const engine::Vec3 origin = _transOrigin.position();
    const engine::Vec3 eye = origin + engine::Vec3::up() * _positionYStartCheckRaycast;
    for (engine::Collider* c : found_) {
        const float d = engine::Vec3::distance(origin, c->transform().position());
        if (d < best) {
            nearestObject = &c->transform();
            best = d;
        }
        engine::Transform* nearest = nearestObject.get();
        if (!nearest) return;
        const engine::Vec3 direction = (nearest->position() - origin).normalized();
        if (physics.raycast(eye, direction, d, blockMask.bits)) continue;
        visibleTargets.push_back(nearestObject);
    }

    engine::Transform* nearest = nearestObject.get();
    if (!nearest || visibleTargets.empty()) {
        CallActionWhenObjectOutVisible();
        return;
    }
    const engine::Vec3 toNearest = nearest->position() - origin;
    // The turn limit is a fixed 1 per call and is not scaled by elapsed time.
    _rot.setForward(engine::Vec3::rotateTowards(_rot.forward(), toNearest, 1, 0));
    CallActionWhenObjectInVisible(*nearest);
}
