/*
 * Overrides the rotation inherited from the parent by setting the world rotation each frame.
 */
#include "game/enemies/pivot_health.h"

#include "engine/core/transform.h"

void PivotHealth::lateUpdate() { transform().setRotation(engine::Quat::identity()); }
