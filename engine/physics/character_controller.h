#pragma once
// A character's upright capsule moved by displacements. Each move sweeps the capsule along the
// displacement and slides along whatever solid collider it meets (walls, obstacles, bodies),
// stopping `skinWidth` short of it, so no speed passes through a wall. Triggers do not block
// it; it enters them like any moving collider. Radius, height and center come from the
// capsule; the direction is always vertical.
#include "engine/physics/collider.h"

namespace engine {

enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public CapsuleCollider {
public:
    using Super = CapsuleCollider;
    CharacterController() { setCenter({0, 1, 0}); }

    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float w) { skinWidth_ = w; }

    // Moves by `displacement` now (not at the next step); returns CollisionFlags bits.
    int move(Vec3 displacement);
    int collisionFlags() const { return lastFlags_; }
    bool isGrounded() const { return (lastFlags_ & CollidedBelow) != 0; }

    void checkSize() const override;
    Vec3 scaledDimensions(Vec3 lossyScale) const override;
    static void reflect(Fields<CharacterController>& f) { f("skinWidth", &CharacterController::skinWidth_); }

private:
    float skinWidth_ = 0.02f;
    int lastFlags_ = CollidedNone;
};

}  // namespace engine
