/*
 * Copies the fill of an Image into the width and position of the mesh on the same object. The full
 * width and centre are read once at wake-up and each later size is computed from them, so rounding
 * does not build up from frame to frame.
 */
#include "game/enemies/health_bar_mesh.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

void HealthBarMesh::awake() {
    fill_ = getComponent<engine::Image>();
    mesh_ = getComponent<engine::MeshRenderer>();
    if (!fill_.get()) engine::log::error(gameObject().name + ": a health bar mesh needs an Image on its object");
    fullWidth_ = transform().localScale().x;
    fullCentreX_ = transform().localPosition().x;
}

void HealthBarMesh::lateUpdate() {
    const engine::Image* fill = fill_.get();
    if (!fill) return;
    const float amount = std::clamp(fill->fillAmount, 0.f, 1.f);
    if (amount == shown_) return;
    shown_ = amount;
    engine::Vec3 scale = transform().localScale();
    engine::Vec3 position = transform().localPosition();
    scale.x = fullWidth_ * amount;
    const float towardsOrigin = fill->fillOrigin == 1 ? 1.f : -1.f;
    // The centre moves by half the lost width: a bar 2 wide at fill 0.25 loses 1.5, so it shifts
    // 0.75.
    position.x = fullCentreX_ + towardsOrigin * fullWidth_ * (1 - amount) / 2;
    transform().setLocalScale(scale);
    transform().setLocalPosition(position);
    // An empty bar draws nothing rather than a box squashed flat.
    if (engine::MeshRenderer* mesh = mesh_.get()) mesh->setEnabled(amount > 0);
}
