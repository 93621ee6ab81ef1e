/*
 * Gathers the steps that enemy projectiles share: hurting the player, leaving an effect and
 * noticing the edge of the screen. The functions keep no state, and HitPlayer reports its outcome
 * so that the caller can decide what becomes of the projectile.
 */
#include "game/enemies/enemy_projectile.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "game/character/damageable.h"
#include "game/flow/audio_manager.h"

bool HitPlayer(engine::Collider& other, float damage) {
    if (!other.compareTag("Player")) return false;
    auto* target = other.gameObject().getComponent<IDamageable>();
    if (!target) return false;
    target->TakeHit(damage, &other);
    PlaySound(Sound::Hit);
    return true;
}

void CreateEffectAt(engine::World& world, const engine::ResourceRef<engine::Template>& effect, engine::Vec3 at) {
    if (!effect) return;
    if (const engine::Template* t = effect.get(world.resources())) world.instantiate(*t, at, engine::Quat::identity());
}

bool OffScreen(engine::World& world, engine::Vec3 point) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vec3 p = camera->worldToScreenPoint(point);
    const engine::Input& input = world.input();
    // The borders count as on screen: with a width of 1080, x at 1080 is still inside and 1081 is
    // off.
    return p.x < 0 || p.x > static_cast<float>(input.screenWidth()) || p.y < 0 ||
           p.y > static_cast<float>(input.screenHeight());
}
