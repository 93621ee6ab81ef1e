/*
 * Drives a straight-flying bolt, a meteor run by a tween, and a patch that removes itself by
 * coroutine. All three pass contacts to HitPlayer and differ in what follows a hit.
 */
#include "game/enemies/bullet_magic.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy_projectile.h"

void BulletMagic1::update() { Move(engine::Vec3::forward()); }

void BulletMagic1::onTriggerEnter(engine::Collider& other) {
    const bool wall = other.compareTag("Ground") || other.compareTag("Block");
    if (!wall && !other.compareTag("Player")) return;
    if (!wall && HitPlayer(other, static_cast<float>(damage))) gameObject().setActive(false);
    engine::log::info("name: " + other.gameObject().tag);
    world().destroy(&gameObject());
}

void BulletMagic2::onEnable() {
    mainCamera = engine::Camera::main();
    // The rock starts down 2 s after enabling and takes `speed` seconds: with 1 it lands at 3 s,
    // leaving 2 s before removal. Keep `speed` below 3 so that Landed comes before the object's
    // end.
    if (engine::Transform* rock = thienThach.get())
        engine::tween::moveY(*rock, 0, speed)
            .setDelay(kWarningSeconds)
            .setEase(engine::Ease::InExpo)
            .onComplete([this] { Landed(); });
    world().destroy(&gameObject(), kLifetime);
}

void BulletMagic2::Landed() {
    if (engine::GameObject* circle = warningCircle.get()) circle->setActive(false);
    if (engine::Camera* cam = mainCamera.get())
        engine::tween::shakePosition(cam->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                     true);
}

void BulletMagic2::onTriggerEnter(engine::Collider& other) {
    // No tag is tested here, so HitPlayer's result alone decides whether the meteor switches off;
    // the removal timed in onEnable still stands.
    if (HitPlayer(other, static_cast<float>(damage))) gameObject().setActive(false);
}

void ToxicBomDamageOverTime::start() { startCoroutine(DestroyAfterLife()); }

engine::Co ToxicBomDamageOverTime::DestroyAfterLife() {
    co_await engine::wait(timeAlive);
    world().destroy(&gameObject());
}

// The result is ignored because a hit does not use the patch up.
void ToxicBomDamageOverTime::onTriggerEnter(engine::Collider& other) { HitPlayer(other, damage); }
