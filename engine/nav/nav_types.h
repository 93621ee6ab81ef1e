#pragma once
namespace engine {
// Adds the navigation components to the class registry: NavMeshSurface, NavMeshModifier,
// NavMeshAgent.
void registerNavTypes();
}  // namespace engine
