/*
 * Runs the navigation mesh and the Detour crowd that walks on it. Setting a surface only marks it
 * dirty; the first call that needs the mesh goes through ensureMesh, which builds it or takes it
 * from the cache and then puts the waiting agents into the crowd. Requests for a destination wait
 * in a queue; onNavigation serves a limited number per frame, steps the crowd, pushes overlapping
 * agents apart and writes the positions to the transforms. Agents are held as plain pointers, so
 * each must be removed before it goes away.
 */
#include "engine/nav/navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/core/content_error.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

// The crowd has this many slots; an agent beyond them gets index -1 and stays off the mesh.
constexpr int kMaxAgents = 512;
constexpr float kMaxAgentRadius = 2;
constexpr float kTargetExtents[3] = {2, 4, 2};
constexpr int kMaxPathPolys = 256;

void toFloats(Vec3 v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Radius, height and acceleration are public fields of the agent, so a change to them reaches the
// crowd only when this runs again: on placement, setSpeed or setStopped.
dtCrowdAgentParams paramsOf(NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.isStopped() ? 0 : a.speed();
    p.collisionQueryRange = a.radius * 8;
    p.pathOptimizationRange = a.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = &a;
    return p;
}

}  // namespace

Navigation::Navigation(World& w) : System(w), query_(dtAllocNavMeshQuery()) {
    agents_.reserve(kMaxAgents);
    byX_.reserve(kMaxAgents);
    queue_.reserve(kMaxAgents * 2);
}

Navigation::~Navigation() {
    // The crowd and the query point into the mesh, so they go before the members that share it are
    // released. crowd_ may still be null, which dtFreeCrowd accepts.
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
}

// ---------------------------------------------------------------- the mesh

void Navigation::setSurface(NavMeshSurface* s) {
    surface_ = s;
    surfaceDirty_ = true;
}

void Navigation::clearSurface(NavMeshSurface* s) {
    // If a new surface arrives before the old one leaves, the old one must not clear the new one's
    // mesh.
    if (surface_ != s) return;
    surface_ = nullptr;
    surfaceDirty_ = false;
    useMesh(nullptr);
}

bool Navigation::ensureMesh() {
    if (surfaceDirty_ && surface_) {
        // Cleared before the work: placing agents calls request(), which comes back here and would
        // start over. A failed build is also not tried again until a surface is set.
        surfaceDirty_ = false;
        NavBuildSettings settings = surface_->buildSettings();
        NavGeometry geometry = surface_->collect();
        uint64_t key = geometry.hash(settings);
        std::shared_ptr<NavMeshData> mesh;
        if (auto it = cache_.find(key); it != cache_.end()) {
            mesh = it->second;
        } else {
            auto t0 = std::chrono::steady_clock::now();
            try {
                mesh = buildNavMesh(geometry, settings);
            } catch (const std::runtime_error& e) {
                throw ContentError(objectPath(surface_->gameObject()), "NavMeshSurface", e.what());
            }
            lastBuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            ++builds_;
            cache_.emplace(key, mesh);
        }
        useMesh(std::move(mesh));
    }
    return mesh_ != nullptr;
}

void Navigation::useMesh(std::shared_ptr<NavMeshData> mesh) {
    if (mesh != mesh_) {
        for (NavMeshAgent* a : agents_)
            if (a->crowdIndex_ >= 0 && crowd_) {
                crowd_->removeAgent(a->crowdIndex_);
                a->crowdIndex_ = -1;
            }
        mesh_ = std::move(mesh);
        if (!mesh_) return;
        if (!crowd_) crowd_ = dtAllocCrowd();
        if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_->mesh) ||
            dtStatusFailed(query_->init(mesh_->mesh, 2048)))
            throw std::bad_alloc();
        // Cheap avoidance: few samples, as many agents share each frame.
        dtObstacleAvoidanceParams ap = *crowd_->getObstacleAvoidanceParams(0);
        ap.velBias = 0.5f;
        ap.adaptiveDivs = 5;
        ap.adaptiveRings = 2;
        ap.adaptiveDepth = 1;
        // Slot 0 is the one paramsOf gives to every agent. init() resets the slots to defaults, so
        // this is written again after each init.
        crowd_->setObstacleAvoidanceParams(0, &ap);
    }
    for (NavMeshAgent* a : agents_)
        if (a->crowdIndex_ < 0) placeInCrowd(*a);
}

bool Navigation::nearestPoly(Vec3 p, Vec3 extents, unsigned int* ref, Vec3* nearest) {
    float pos[3], ext[3], out[3];
    toFloats(p, pos);
    toFloats(extents, ext);
    dtPolyRef r = 0;
    // Finding nothing is a success for Detour, with a reference of 0, so both are tested. crowd_
    // is used without a check: callers make sure of a mesh first.
    if (dtStatusFailed(query_->findNearestPoly(pos, ext, crowd_->getFilter(0), &r, out)) || !r) return false;
    *ref = r;
    *nearest = {out[0], out[1], out[2]};
    return true;
}

bool Navigation::samplePosition(Vec3 position, float maxDistance, Vec3* onMesh) {
    if (!ensureMesh()) return false;
    unsigned int ref = 0;
    Vec3 found;
    if (!nearestPoly(position, {maxDistance, maxDistance, maxDistance}, &ref, &found)) return false;
    // The search box reaches further than maxDistance at its corners: for 1, a corner is about
    // 1.73 away.
    if (Vec3::distance(found, position) > maxDistance) return false;
    if (onMesh) *onMesh = found;
    return true;
}

bool Navigation::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    corners.clear();
    if (!ensureMesh()) return false;
    const Vec3 extents{kTargetExtents[0], kTargetExtents[1], kTargetExtents[2]};
    unsigned int startRef = 0, endRef = 0;
    Vec3 start, end;
    if (!nearestPoly(from, extents, &startRef, &start) || !nearestPoly(to, extents, &endRef, &end)) return false;
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    float s[3], e[3];
    toFloats(start, s);
    toFloats(end, e);
    if (dtStatusFailed(query_->findPath(startRef, endRef, s, e, crowd_->getFilter(0), polys, &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return false;
    // A partial path ends short of the goal: the goal cannot be reached.
    if (polys[polyCount - 1] != endRef) return false;
    float points[kMaxPathPolys * 3];
    int pointCount = 0;
    if (dtStatusFailed(query_->findStraightPath(s, e, polys, polyCount, points, nullptr, nullptr, &pointCount, kMaxPathPolys)))
        return false;
    // The points run from start to goal, both moved onto the mesh, so corners begins with the
    // start itself.
    for (int i = 0; i < pointCount; ++i) corners.push_back({points[i * 3], points[i * 3 + 1], points[i * 3 + 2]});
    return !corners.empty();
}

float Navigation::walkableDistance(Vec3 from, Vec3 to) {
    if (!ensureMesh()) return 0;
    unsigned int startRef = 0;
    Vec3 start;
    if (!nearestPoly(from, {0.5f, kTargetExtents[1], 0.5f}, &startRef, &start)) return 0;
    float s[3], e[3], hit = 0, normal[3];
    toFloats(start, s);
    toFloats({to.x, start.y, to.z}, e);
    dtPolyRef visited[kMaxPathPolys];
    int visitedCount = 0;
    if (dtStatusFailed(query_->raycast(startRef, s, e, crowd_->getFilter(0), &hit, normal, visited, &visitedCount, kMaxPathPolys)))
        return 0;
    // hit is the share of the line covered before a wall: 0.25 on a line of 8 gives 2. Height is
    // left out of the length.
    const float length = Vec3::distance(Vec3{from.x, 0, from.z}, Vec3{to.x, 0, to.z});
    return hit >= 1 ? length : hit * length;  // FLT_MAX when the whole line is walkable
}

// ---------------------------------------------------------------- agents

void Navigation::addAgent(NavMeshAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    // During a map's creation its colliders are still waking up: the mesh waits for the frame.
    if (mesh_ && !surfaceDirty_) placeInCrowd(a);
}

void Navigation::placeInCrowd(NavMeshAgent& a) {
    float pos[3];
    toFloats(a.transform().position(), pos);
    dtCrowdAgentParams p = paramsOf(a);
    a.crowdIndex_ = crowd_->addAgent(pos, &p);
    // Takes up a destination that was set before the agent had a place, or before the mesh
    // changed.
    if (a.crowdIndex_ >= 0 && a.hasDestination_ && !a.stopped_) request(a);
}

void Navigation::removeAgent(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && mesh_ && crowd_) crowd_->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.queued_ = false;
    // Entries are blanked, not erased, so queueHead_ and the order of the others hold. Those
    // before queueHead_ are already served and not read again.
    std::replace(queue_.begin() + static_cast<long>(queueHead_), queue_.end(), &a, static_cast<NavMeshAgent*>(nullptr));
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

bool Navigation::request(NavMeshAgent& a) {
    ensureMesh();
    if (a.crowdIndex_ < 0) return false;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) return false;
    // The same target again (callers often set it every frame) changes nothing.
    bool same = !a.queued_ && Vec3::distance(a.requested_, a.destination_) < 0.01f &&
                ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
    // requested_ is the last target served, so slow drift adds up: once 0.01 away from it, a new
    // path is asked for. A stopped agent keeps its destination and asks when it is released.
    if (same || a.stopped_) return true;
    // An agent waits in the queue once. Its destination is read when it is served, so a newer one
    // replaces the older without a second entry.
    if (!a.queued_) {
        a.queued_ = true;
        queue_.push_back(&a);
    }
    return true;
}

void Navigation::stop(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && mesh_) crowd_->resetMoveTarget(a.crowdIndex_);
    a.queued_ = false;
}

void Navigation::updateParameters(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0 || !mesh_) return;
    dtCrowdAgentParams p = paramsOf(a);
    crowd_->updateAgentParameters(a.crowdIndex_, &p);
}

const dtCrowdAgent* Navigation::crowdAgent(const NavMeshAgent& a) const {
    return a.crowdIndex_ >= 0 && mesh_ ? crowd_->getAgent(a.crowdIndex_) : nullptr;
}

// ---------------------------------------------------------------- the frame

// The crowd's own steering lets agents that press towards one place sink into each other; two
// passes over nearby pairs push them apart, then each pushed agent is put back on the
// mesh along its corridor (never through a wall).
void Navigation::separate() {
    byX_.clear();
    float widest = 0;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
        if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        // The first value is the sort key and stays fixed; the next two are the position that the
        // passes move.
        byX_.push_back({ag->npos[0], ag->npos[0], ag->npos[2], ag->params.radius, ag, false});
        widest = std::max(widest, ag->params.radius);
    }
    std::sort(byX_.begin(), byX_.end(), [](const Near& p, const Near& q) { return p.x < q.x; });
    // The pairs work on the copies in byX_, which sit together, not on the crowd's large agents.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < byX_.size(); ++i) {
            Near& ag = byX_[i];
            // Sorted by x, the scan can end at the first neighbour too far along x to touch. The
            // widest radius covers neighbours larger than this one, and 0.1 allows for positions
            // that have moved since the sort.
            for (size_t k = i + 1; k < byX_.size() && byX_[k].x - ag.x < ag.radius + widest + 0.1f; ++k) {
                Near& nb = byX_[k];
                float dx = ag.px - nb.px, dz = ag.pz - nb.pz;
                float d = std::sqrt(dx * dx + dz * dz), least = ag.radius + nb.radius;
                if (d >= least) continue;
                if (d < 1e-4f) {
                    dx = -1;
                    dz = 0;
                    d = 1;
                }
                // Each takes half the overlap: two radii of 0.5 at a distance of 0.8 overlap by
                // 0.2, push is 0.125, and 0.125 * 0.8 moves each by 0.1.
                float push = (least - d) * 0.5f / d;
                ag.px += dx * push;
                ag.pz += dz * push;
                nb.px -= dx * push;
                nb.pz -= dz * push;
                ag.pushed = nb.pushed = true;
            }
        }
    for (const Near& n : byX_) {
        if (!n.pushed) continue;
        n.agent->npos[0] = n.px;
        n.agent->npos[2] = n.pz;
        n.agent->corridor.movePosition(n.agent->npos, query_, crowd_->getFilter(n.agent->params.queryFilterType));
        // movePosition stops at walls, so the corridor's position can differ from the one asked
        // for; npos must match it, height included.
        dtVcopy(n.agent->npos, n.agent->corridor.getPos());
    }
}

void Navigation::onNavigation() {
    if (!ensureMesh()) return;
    int served = 0;
    while (served < maxRequestsPerFrame && queueHead_ < queue_.size()) {
        NavMeshAgent* a = queue_[queueHead_++];
        // Blank or dropped entries do not count as served, so they take nothing from the frame's
        // budget.
        if (!a || !a->queued_) continue;
        a->queued_ = false;
        if (a->crowdIndex_ < 0 || a->stopped_) continue;
        unsigned int ref = 0;
        Vec3 target;
        a->requested_ = a->destination_;
        ++served;
        if (!nearestPoly(a->destination_, {kTargetExtents[0], kTargetExtents[1], kTargetExtents[2]}, &ref, &target)) {
            crowd_->resetMoveTarget(a->crowdIndex_);
            continue;
        }
        float pos[3];
        toFloats(target, pos);
        crowd_->requestMoveTarget(a->crowdIndex_, ref, pos);
    }
    if (queueHead_ == queue_.size()) {
        queue_.clear();
        queueHead_ = 0;
    } else if (queueHead_ * 2 > queue_.size()) {
        // Drops the served front once it is more than half of the queue: with 10 entries and 6
        // served, the 4 waiting move to the start. Doing this every frame would shift a long queue
        // again and again.
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(queueHead_));
        queueHead_ = 0;
    }

    float dt = world().time().deltaTime;
    // While time stands still, requests are handed over but nobody moves.
    if (dt <= 0) return;
    crowd_->update(dt, nullptr);
    // Must follow update(), which sets the positions, and come before the transforms take them.
    separate();
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) continue;
        Transform& t = a->transform();
        // The crowd's position wins each frame, so a transform moved from outside is set back;
        // warp() moves the agent in the crowd as well.
        t.setPosition({ag->npos[0], ag->npos[1], ag->npos[2]});
        // Close enough: it stops here and holds its place among the others.
        if (a->stoppingDistance > 0 && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            a->remainingDistance() <= a->stoppingDistance)
            crowd_->resetMoveTarget(a->crowdIndex_);
        // Only horizontal motion turns the body, and at a speed of 0.1 or less (0.01 squared) it
        // keeps its heading.
        Vec3 flat{ag->vel[0], 0, ag->vel[2]};
        if (a->updateRotation && flat.lengthSquared() > 0.01f) {
            Quat to = Quat::lookRotation(flat.normalized());
            // An angularSpeed of 360 with a dt of 1/60 allows a turn of 6 degrees in this frame.
            t.setRotation(Quat::rotateTowards(t.rotation(), to, a->angularSpeed * dt));
        }
    }
}

}  // namespace engine
