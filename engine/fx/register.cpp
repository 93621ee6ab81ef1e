/*
 * Adds the particle effect to the class registry by name.
 */
#include "engine/fx/register.h"

#include "engine/fx/particle_system.h"

namespace engine {

void registerFxTypes() { ClassRegistry::add<ParticleSystem>("ParticleSystem"); }

}  // namespace engine
