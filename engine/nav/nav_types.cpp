/*
 * Ties each navigation component class to the string name under which ClassRegistry knows it.
 */
#include "engine/nav/nav_types.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"

namespace engine {

void registerNavTypes() {
    ClassRegistry::add<NavMeshSurface>("NavMeshSurface");
    ClassRegistry::add<NavMeshModifier>("NavMeshModifier");
    ClassRegistry::add<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
