#pragma once
// What a navigation mesh is built from: triangles of walkable ground and the solid boxes that
// stand on it, in world space, with the settings of the build.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"

class dtNavMesh;

namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float maxClimb = 0.4f;
    float maxSlope = 45;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
};

struct NavGeometry {
    std::vector<float> vertices;   // x, y, z
    std::vector<int> triangles;    // three vertex indices each
    std::vector<uint8_t> walkable; // one per triangle: ground (1) or solid (0)
    // Footprints of solid boxes: the outline on the ground (x, z pairs) and its height range.
    struct Footprint {
        std::vector<float> outline;  // x, 0, z triples, convex, counter-clockwise
        float minY, maxY;
    };
    std::vector<Footprint> solids;

    // Adds a box with these half extents and corners from `corner(i)` (i = 0..7, bit 0 x, bit 1 y, bit 2 z).
    void addBox(const Vec3 corners[8], bool ground);
    uint64_t hash(const NavBuildSettings& s) const;
};

// A built mesh, shared by every load of the same map.
struct NavMeshData {
    dtNavMesh* mesh = nullptr;
    int polygons = 0;
    ~NavMeshData();
};

// Builds the mesh; throws std::runtime_error saying why it cannot be built.
std::shared_ptr<NavMeshData> buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace engine
