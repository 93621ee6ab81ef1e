#pragma once
// Search for the nearest visible object (the pet's target finder). `nearestObject` is kept
// between searches, so a target that leaves the range stays the nearest until a nearer one
// turns up or it is destroyed.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/collider.h"

class BaseFindNearest : public engine::Component {
public:
    using Super = engine::Component;

    engine::Ref<engine::Transform> Pivot;
    std::vector<engine::Ref<engine::Transform>> visibleTargets;
    std::vector<engine::Ref<engine::Collider>> targetsInViewRadius;
    engine::LayerMaskField targetMask;
    engine::LayerMaskField blockMask;
    engine::Ref<engine::Transform> nearestObject;

    static void reflect(engine::Fields<BaseFindNearest>& f) {
        f("Pivot", &BaseFindNearest::Pivot)("targetMask", &BaseFindNearest::targetMask)("blockMask", &BaseFindNearest::blockMask);
    }

    // Searches the sphere of `_fovDistanceCheck` around this component's object, measuring from
    // `_transOrigin` and looking from `_positionYStartCheckRaycast` above it; turns `_rot` towards
    // what it sees. `_timeSmooth` is accepted for callers and not used.
    virtual void FindVisibleTargets(engine::Transform& _transOrigin, engine::Transform& _rot, float _fovDistanceCheck,
                                    float _positionYStartCheckRaycast, float _timeSmooth);
    virtual void CallActionWhenObjectInVisible(engine::Transform& target) = 0;
    virtual void CallActionWhenObjectOutVisible() = 0;

private:
    std::vector<engine::Collider*> found_;  // kept to search without allocating
};
