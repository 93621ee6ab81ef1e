/*
 * Registers each physics component class under a string equal to its class name. Renaming a class
 * does not change the string it is looked up by.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void registerPhysicsTypes() {
    ClassRegistry::add<BoxCollider>("BoxCollider");
    ClassRegistry::add<SphereCollider>("SphereCollider");
    ClassRegistry::add<CapsuleCollider>("CapsuleCollider");
    ClassRegistry::add<CharacterController>("CharacterController");
    ClassRegistry::add<Rigidbody>("Rigidbody");
}

}  // namespace engine
