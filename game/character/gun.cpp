/*
 * Turns a gun's values into projectiles. Shot() takes one bullet per muzzle from CreateController
 * and writes the gun's damage, tag and speed into it, while ShotAddForce() launches a single body
 * with one push towards the player. Both finish in PlayShotEffects(), so flash and sound play even
 * when no projectile could be made.
 */
#include "game/character/gun.h"

#include "engine/physics/rigidbody.h"
#include "game/character/bullet_add_force.h"
#include "game/character/bullet_controller.h"
#include "game/character/weapon_player.h"
#include "game/flow/audio_manager.h"
#include "game/flow/create_controller.h"
#include "game/save/data_upgrade_item_menu.h"

void Gun::reflect(engine::Fields<Gun>& f) {
    f("damage", &Gun::damage)("speedBullet", &Gun::speedBullet)("burstCount", &Gun::burstCount)(
        "fireMode", &Gun::fireMode)("animatorName", &Gun::animatorName)("fireRate", &Gun::fireRate)(
        "bulletPrefab", &Gun::bulletPrefab)("bulletAddForcePrefab", &Gun::bulletAddForcePrefab)(
        "muzzleflash", &Gun::muzzleflash)("projectileSpawn", &Gun::projectileSpawn)(
        "upgradeWeapon", &Gun::upgradeWeapon)("sfx_Shot", &Gun::sfx_Shot);
}

void Gun::Shot(const std::string& _tag, std::span<const engine::Ref<engine::Transform>> _rot, engine::Transform* target) {
    CreateController* create = CreateController::Instance();
    const engine::Template* prefab = bulletPrefab.get();
    if (create && prefab) {
        const size_t n = projectileSpawn.size();
        engine::Transform* aim = n > 2 ? nullptr : target;  // a spread keeps its fan
        // The shorter of the two lists sets the volley: 3 muzzles with 2 points in `_rot` give 2
        // bullets, and an empty point costs only its own bullet.
        for (size_t i = 0; i < n && i < _rot.size(); ++i) {
            engine::Transform* from = _rot[i].get();
            if (!from) continue;
            BulletController* bullet = create->CreateBullet<BulletController>(*prefab, *from, aim);
            if (!bullet) continue;
            // Written on every shot, because a pooled bullet still carries the values of its
            // previous use. The upgrade is read here too, so a newly bought one counts from the
            // next shot.
            bullet->damage = damage + (addsPlayerUpgrade ? DataUpgradeItemMenu::GetValueUpgradeDamage() : 0);
            bullet->tagCheck = _tag;
            bullet->speed = speedBullet;
        }
    }
    PlayShotEffects();
}

void Gun::ShotAddForce() {
    CreateController* create = CreateController::Instance();
    const engine::Template* prefab = bulletAddForcePrefab.get();
    engine::Transform* muzzle = projectileSpawn.empty() ? nullptr : projectileSpawn[0].get();
    engine::Transform* player = WeaponPlayer::PlayerTransform();
    if (create && prefab && muzzle && player) {
        if (BulletAddForce* p = create->CreateBulletAddForce<BulletAddForce>(*prefab, *muzzle)) {
            p->damage = damage;
            const engine::Vec3 from = transform().position(), to = player->position();
            // The offset is multiplied by c, which itself grows with distance, so the sideways
            // push grows with the square of the distance and the upward push in step with it. For
            // a player 10 away along x, c is 13 and the force is (130, 247, 0). Any height
            // difference counts in the distance only.
            const float c = 1.3f * engine::Vec3::distance(from, to);
            if (auto* body = p->getComponent<engine::Rigidbody>())
                body->addForce({c * (to.x - from.x), 19 * c, c * (to.z - from.z)});
        }
    }
    PlayShotEffects();
}

void Gun::PlayShotEffects() {
    for (const auto& fx : muzzleflash)
        if (engine::ParticleSystem* p = fx.get()) p->play();
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !sfx_Shot) return;
    if (engine::AudioSource* sfx = audio->sfxSource.get()) sfx->playOneShot(sfx_Shot);
}
