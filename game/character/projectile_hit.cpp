/*
 * Decides what a collider's tag means for a straight projectile: hurt it and leave blood, merely
 * stop, or fly on. The caller removes the projectile when the answer is true.
 */
#include "game/character/projectile_hit.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/character/damageable.h"
#include "game/flow/audio_manager.h"
#include "game/flow/create_controller.h"

bool StrikeOnEnter(engine::Collider& other, const std::string& tagCheck, float damage, bool hitSound) {
    if (other.compareTag(tagCheck)) {
        auto* target = other.gameObject().getComponent<IDamageable>();
        if (target && !other.compareTag("Shield")) {
            target->TakeHit(damage, &other);
            if (hitSound)
                PlaySound(Sound::Hit);
            if (CreateController* create = CreateController::Instance()) create->CreateBlood(other.transform());
        }
        // Spent on the matching tag even when nothing there could be hurt.
        return true;
    }
    return other.compareTag("Block") || other.compareTag("Obstacle");
}
