#pragma once
// Smoothed following of a target along chosen axes (cameras, guides, the pet's body).
#include "engine/core/reflect.h"

class BaseFollow : public engine::Component {
public:
    using Super = engine::Component;
    enum class FollowAxis { X, Y, Z, XY, XZ, YZ, XYZ };

    FollowAxis followAxis = FollowAxis::XYZ;
    engine::Ref<engine::Transform> target;
    float smoothFollow = 1;  // share of the way covered per call, clamped to 0..1
    engine::Vec3 offset;
    engine::Vec3 targetPosition;

    static void reflect(engine::Fields<BaseFollow>& f);

    // Start step: remembers where the follower stands relative to the target.
    void start() override;
    // Moves towards the target's coordinates on the followed axes (own ones on the others),
    // plus the bonus.
    virtual void FollowToTarget(float bonusX, float bonusY, float bonusZ);
    engine::Vec3 FollowInAxis(float _x, float _y, float _z);
};
ENGINE_ENUM(BaseFollow::FollowAxis, "X", "Y", "Z", "XY", "XZ", "YZ", "XYZ")

inline void BaseFollow::reflect(engine::Fields<BaseFollow>& f) {
    f("followAxis", &BaseFollow::followAxis)("target", &BaseFollow::target)("smoothFollow", &BaseFollow::smoothFollow);
}
