/*
 * Passes one agent's wishes to the shared Navigation system and reads the results back from its
 * crowd. Enabling registers the agent; until then navigation_ is null, so the other methods check
 * it first. Destination, speed and stop flag are kept in the component, so Navigation can place
 * the agent late and still pick them up. The queries keep no copy and read the live Detour crowd
 * agent.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"

namespace engine {

void NavMeshAgent::setSpeed(float s) {
    speed_ = s;
    if (navigation_) navigation_->updateParameters(*this);
}

void NavMeshAgent::onEnable() {
    // Its body walks: it meets static colliders (traps, pads) from the start, not from its first step.
    if (Collider* body = getComponent<Collider>(); body && !body->movedOnce()) {
        body->markMoved();
        body->rebuild();
    }
    navigation_ = &world().system<Navigation>();
    navigation_->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (navigation_) navigation_->removeAgent(*this);
    hasDestination_ = false;
}

// The destination is kept even when this returns false: Navigation requests it once the agent gets
// a place in the crowd, unless it is stopped.
bool NavMeshAgent::setDestination(Vec3 target) {
    if (!navigation_) return false;
    destination_ = target;
    hasDestination_ = true;
    return navigation_->request(*this);
}

void NavMeshAgent::setStopped(bool stopped) {
    if (stopped_ == stopped) return;
    stopped_ = stopped;
    if (!navigation_) return;
    // The crowd parameters are derived from stopped_, so the flag must be set first: a stopped
    // agent gets a top speed of 0.
    navigation_->updateParameters(*this);
    if (stopped) navigation_->stop(*this);
    else if (hasDestination_) navigation_->request(*this);
}

bool NavMeshAgent::warp(Vec3 position) {
    if (!navigation_) return false;
    // The crowd looks up the mesh under an agent as it is added, so the agent leaves, its
    // transform moves, and it joins again from there. The transform moves even if no mesh is
    // found.
    navigation_->removeAgent(*this);
    transform().setPosition(position);
    navigation_->addAgent(*this);
    navigation_->ensureMesh();
    if (isOnNavMesh() && hasDestination_) navigation_->request(*this);
    return isOnNavMesh();
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* ag = navigation_ ? navigation_->crowdAgent(*this) : nullptr;
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::pathPending() const {
    if (!hasDestination_) return false;
    if (queued_) return true;
    const dtCrowdAgent* ag = navigation_ ? navigation_->crowdAgent(*this) : nullptr;
    // The states from REQUESTING on are steps of a path search, except VELOCITY, which follows no
    // path.
    return ag && ag->targetState >= DT_CROWDAGENT_TARGET_REQUESTING && ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

bool NavMeshAgent::pathFailed() const {
    const dtCrowdAgent* ag = navigation_ ? navigation_->crowdAgent(*this) : nullptr;
    return hasDestination_ && !queued_ && (!ag || ag->targetState == DT_CROWDAGENT_TARGET_FAILED);
}

float NavMeshAgent::remainingDistance() const {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = navigation_ ? navigation_->crowdAgent(*this) : nullptr;
    if (!hasDestination_ || !ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return kNone;
    Vec3 at{ag->npos[0], ag->npos[1], ag->npos[2]};
    if (pathPending() || ag->targetState == DT_CROWDAGENT_TARGET_NONE) return Vec3::distance(at, destination_);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return kNone;
    float d = 0;
    for (int i = 0; i < ag->ncorners; ++i) {
        Vec3 c{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]};
        d += Vec3::distance(at, c);
        at = c;
    }
    // The crowd keeps only the next few corners. If the last one is not the end of the path, the
    // rest counts as a straight line to the target, so a winding way can come out too short.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        d += Vec3::distance(at, {ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]});
    return d;
}

bool NavMeshAgent::hasArrived() const {
    return hasDestination_ && !pathPending() && remainingDistance() <= stoppingDistance + 0.05f;
}

Vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = navigation_ ? navigation_->crowdAgent(*this) : nullptr;
    return ag ? Vec3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vec3{};
}

}  // namespace engine
