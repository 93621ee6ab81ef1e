/*
 * Flies forward every frame and ends in one of two ways: switched off when StrikeOnEnter reports
 * it spent, or destroyed when its screen position leaves the view. Without a main camera at start,
 * only a strike ends it.
 */
#include "game/character/darts.h"

#include "engine/core/world.h"
#include "engine/ui/screen.h"
#include "game/character/projectile_hit.h"

void Darts::start() { m_MainCamera = engine::Camera::main(); }

void Darts::update() {
    Move(engine::Vec3::forward());
    engine::Camera* camera = m_MainCamera.get();
    if (!camera) return;
    const engine::Vec3 p = camera->worldToScreenPoint(transform().position());
    // The edges count as inside: on a screen 1080 wide, x = 1080 stays and 1081 goes.
    const bool offScreen = p.x < 0 || p.x > static_cast<float>(engine::Screen::width()) || p.y < 0 ||
                           p.y > static_cast<float>(engine::Screen::height());
    if (offScreen) world().destroy(&gameObject());
}

void Darts::onTriggerEnter(engine::Collider& other) {
    if (StrikeOnEnter(other, tagCheck, damage, true)) gameObject().setActive(false);
}
