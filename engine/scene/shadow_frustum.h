#pragma once
// Where the directional light's shadow map looks: an orthographic box along the light that holds
// the ground the camera sees (the plane y = 0) and whatever stands up to `casterHeight` on it.
// The box follows the camera, so a map of any size keeps the same shadow detail on screen; the
// ground seen is cut at `maxReach` from the point under the view's centre (a camera looking at
// the horizon would otherwise ask for an endless box).
#include "engine/math/mat4.h"
#include "engine/math/vec.h"

namespace engine {

class Camera;

struct ShadowFrustumOptions {
    float casterHeight = 4;   // world units above the ground that still cast into the view
    float maxReach = 40;      // world units from the view's centre on the ground
    float lightDistance = 60; // how far up the light the box starts
};

// The light's view-projection: world points in the box map into [-1, 1] on every axis.
Mat4 shadowViewProjection(const Camera& camera, float aspect, Vec3 lightDirection,
                          const ShadowFrustumOptions& options = {});

}  // namespace engine
