#pragma once
// The walkable area of a map. When the map is created, the surface's static colliders (active,
// solid, not part of an agent, rigid body or character controller) build its navigation mesh:
// colliders tagged `groundTag` are ground to walk on, the others are solids to walk around.
// A NavMeshModifier on an object or its parents changes that for its colliders; a locked door
// marked Ignore blocks the player while the mesh keeps the way through it.
//
// The mesh is built once per map layout and settings and reused by every later load of the
// same map. A map whose mesh cannot be built is a content error naming the surface's object.
#include "engine/core/reflect.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

class NavMeshSurface : public Component {
public:
    using Super = Component;
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float maxClimb = 0.4f;
    float maxSlope = 45;    // degrees
    float cellSize = 0.3f;  // the radius is rounded up to whole cells
    float cellHeight = 0.2f;
    std::string groundTag = "Ground";

    void onEnable() override;
    void onDisable() override;

    NavBuildSettings buildSettings() const { return {agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight}; }
    // The input of the build as the colliders stand now.
    NavGeometry collect() const;

    static void reflect(Fields<NavMeshSurface>& f) {
        f("agentRadius", &NavMeshSurface::agentRadius,
            {.min = 0, .unit = "m", .about = "walkable area keeps this far from walls"})(
            "agentHeight", &NavMeshSurface::agentHeight, {.min = 0, .unit = "m", .about = "headroom an agent needs"})(
            "maxClimb", &NavMeshSurface::maxClimb, {.min = 0, .unit = "m", .about = "highest step an agent walks up"})(
            "maxSlope", &NavMeshSurface::maxSlope,
                {.min = 0, .max = 90, .unit = "degrees", .about = "steepest walkable ground"})(
            "cellSize", &NavMeshSurface::cellSize,
                {.min = 0.01, .unit = "m", .about = "grid step across; the radius rounds up to it"})(
            "cellHeight", &NavMeshSurface::cellHeight, {.min = 0.01, .unit = "m", .about = "grid step in height"})(
            "groundTag", &NavMeshSurface::groundTag, {.about = "colliders with this tag are walked on"});
    }
};

enum class NavMeshModifierMode { Ignore, Walkable, Solid };
ENGINE_ENUM(NavMeshModifierMode, "Ignore", "Walkable", "Solid")

class NavMeshModifier : public Component {
public:
    using Super = Component;
    NavMeshModifierMode mode = NavMeshModifierMode::Ignore;
    static void reflect(Fields<NavMeshModifier>& f) { f("mode", &NavMeshModifier::mode); }
};

}  // namespace engine
