#pragma once
// The navigation system: the mesh of the current surface and the crowd of agents on it.
// Meshes are kept by layout, so that a map loaded again reuses the one built before.
// Destination requests are handed to the crowd a few per frame, so that a frame where every
// enemy picks a new target costs no more than the others.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/vec.h"
#include "engine/nav/nav_geometry.h"

class dtCrowd;
struct dtCrowdAgent;
class dtNavMeshQuery;

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

class Navigation : public System {
public:
    static constexpr SystemOrder order = SystemOrder::Navigation;
    explicit Navigation(World& world);
    ~Navigation() override;

    void onNavigation() override;

    // Builds or fetches the current surface's mesh if it is due; false when there is none.
    bool ensureMesh();
    bool hasMesh() const { return mesh_ != nullptr; }
    // The nearest point of the mesh within `maxDistance` of `position`.
    bool samplePosition(Vec3 position, float maxDistance, Vec3* onMesh);
    // The corners of the shortest walk from `from` to `to` along the mesh, `to` (or the mesh
    // point nearest it) last; false when either end is off the mesh or no walk joins them.
    bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
    // How far a straight walk from `from` towards `to` gets before it leaves the mesh, up to the
    // distance between them (0 when `from` is off the mesh).
    float walkableDistance(Vec3 from, Vec3 to);
    // Meshes built so far (a reload of a map adds none).
    int buildCount() const { return builds_; }
    double lastBuildMilliseconds() const { return lastBuildMs_; }

    int maxRequestsPerFrame = 16;

    // For components.
    void setSurface(NavMeshSurface* s);
    void clearSurface(NavMeshSurface* s);
    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);
    bool request(NavMeshAgent& a);
    void stop(NavMeshAgent& a);
    void updateParameters(NavMeshAgent& a);
    const dtCrowdAgent* crowdAgent(const NavMeshAgent& a) const;

private:
    void placeInCrowd(NavMeshAgent& a);
    void separate();
    void useMesh(std::shared_ptr<NavMeshData> mesh);
    bool nearestPoly(Vec3 p, Vec3 extents, unsigned int* ref, Vec3* nearest);

    NavMeshSurface* surface_ = nullptr;
    bool surfaceDirty_ = false;
    std::shared_ptr<NavMeshData> mesh_;
    std::unordered_map<uint64_t, std::shared_ptr<NavMeshData>> cache_;
    dtCrowd* crowd_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> queue_;
    size_t queueHead_ = 0;
    struct Near {
        float x;       // where it was when sorted
        float px, pz;  // where the pushes move it; written back at the end
        float radius;
        dtCrowdAgent* agent;
        bool pushed;
    };
    std::vector<Near> byX_;  // walking agents by x, for separation
    int builds_ = 0;
    double lastBuildMs_ = 0;
};

}  // namespace engine
