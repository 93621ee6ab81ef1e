/*
 * Counts a health pool of its own, currentHealth, filled from maxHealt in awake and lowered in
 * TakeDamage, which bullets reach through onTriggerEnter. The blow that brings it to zero leads to
 * OpenChest. With the default values of 5 health and 1 per bullet, the fifth bullet opens it.
 */
#include "game/enemies/enemy_chest.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_projectile.h"
#include "game/flow/audio_manager.h"
#include "game/flow/create_controller.h"
#include "game/flow/hit_feedback.h"

void EnemyChest::awake() { currentHealth = maxHealt; }

void EnemyChest::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Bullet")) return;
    if (engine::Animator* a = animation.get()) a->play("FXD_Vali");
    TakeDamage(static_cast<float>(hitDamage));
    other.gameObject().setActive(false);
}

void EnemyChest::TakeDamage(float _damage) {
    currentHealth -= _damage;
    if (!isOpenVali) ReportEnemyHit(gameObject(), _damage, currentHealth <= 0);
    if (currentHealth > 0 || isOpenVali) return;
    // Set before opening, because the chest stays in the world for kRemoveDelay and may be hit
    // again; later blows then return above without a second drop.
    isOpenVali = true;
    OpenChest();
}

void EnemyChest::OpenChest() {
    PlaySound(Sound::Chest);
    if (CreateController* create = CreateController::Instance())
        for (int i = 0; i < kMoneyDrops; ++i) create->CreateMoney(transform().position());
    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::shakePosition(cam->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                     false);
    world().destroy(&gameObject(), kRemoveDelay);
}
