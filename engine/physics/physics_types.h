#pragma once
namespace engine {
// Adds the physics components to the class registry so that templates can name them:
// BoxCollider, SphereCollider, CapsuleCollider, CharacterController, Rigidbody.
void registerPhysicsTypes();
}  // namespace engine
