#pragma once
// An agent that walks the navigation mesh to a destination, steering around the others.
// It moves its object's transform in the navigation phase of the frame. Switched off, it
// stops where it is and forgets its destination.
#include <limits>

#include "engine/core/reflect.h"

namespace engine {

class Navigation;

class NavMeshAgent : public Component {
public:
    using Super = Component;

    float speed() const { return speed_; }
    void setSpeed(float s);
    float acceleration = 20;
    float angularSpeed = 360;    // degrees per second, when it turns to where it walks
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    bool updateRotation = true;

    // Sets where to walk; false when the agent is not on a mesh. Many agents asking in one
    // frame are served over the next frames; a target far from the mesh fails then (pathFailed).
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    // Places the agent at `position` on the mesh at once; false when no mesh is near it.
    bool warp(Vec3 position);
    bool isOnNavMesh() const;
    bool pathFailed() const;
    // Along the path to the destination; the straight distance while the path is pending, and
    // infinity without a destination.
    float remainingDistance() const;
    bool pathPending() const;
    // Within stoppingDistance (and a few centimetres) of the destination.
    bool hasArrived() const;
    Vec3 velocity() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(Fields<NavMeshAgent>& f) {
        f("speed", &NavMeshAgent::speed_, {.min = 0, .unit = "m/s"})(
            "acceleration", &NavMeshAgent::acceleration, {.min = 0, .unit = "m/s^2"})(
            "angularSpeed", &NavMeshAgent::angularSpeed, {.min = 0, .unit = "degrees/s"})(
            "stoppingDistance", &NavMeshAgent::stoppingDistance,
                {.min = 0, .unit = "m", .about = "arrives this close"})(
            "radius", &NavMeshAgent::radius, {.min = 0, .unit = "m"})(
            "height", &NavMeshAgent::height, {.min = 0, .unit = "m"})(
            "updateRotation", &NavMeshAgent::updateRotation, {.about = "turns the object to face where it walks"});
    }

private:
    friend class Navigation;
    float speed_ = 3.5f;
    Vec3 destination_;
    Vec3 requested_;  // the destination last handed to the crowd
    bool hasDestination_ = false;
    bool stopped_ = false;
    bool queued_ = false;
    int crowdIndex_ = -1;
    Navigation* navigation_ = nullptr;
};

}  // namespace engine
