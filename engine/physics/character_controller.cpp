/*
 * Passes a character's moves to Physics, keeps the collision flags of the last one, and sizes its
 * upright capsule.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine {

int CharacterController::move(Vec3 displacement) {
    lastFlags_ = world().system<Physics>().moveCharacter(*this, displacement);
    return lastFlags_;
}

void CharacterController::checkSize() const {
    CapsuleCollider::checkSize();
    // Written as a negation so that NaN is refused too.
    if (!(skinWidth_ >= 0)) sizeError("skinWidth", "must not be negative, got " + std::to_string(skinWidth_));
}

Vec3 CharacterController::scaledDimensions(Vec3 s) const {
    // Radius 0.5 and height 2 at scale (1, 2, 3) give radius 1.5 and half length 0.5.
    float across = std::max(std::fabs(s.x), std::fabs(s.z));
    float r = radius_ * across;
    return {r, std::max(0.f, height_ * std::fabs(s.y) * 0.5f - r), 1};
}

}  // namespace engine
