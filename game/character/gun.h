#pragma once
// A gun: the component on a weapon model that a character holds. `Shot` fires one volley of
// pooled bullets, one from each muzzle point; `ShotAddForce` lobs one projectile at the player.
// Guns differ only in their values, so the family below adds nothing to `Gun`.
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/template.h"
#include "engine/fx/particle_system.h"
#include "game/character/gun_mode.h"

class Gun : public engine::Component {
public:
    using Super = engine::Component;

    float damage = 1;       // per bullet, before the player's damage upgrade
    // Set on the guns the player holds: only their bullets carry the bought damage upgrade.
    bool addsPlayerUpgrade = false;
    float speedBullet = 20;
    int burstCount = 1;
    FireMode fireMode = FireMode::Auto;
    std::string animatorName;  // the holder's animation set, "Animator/<name>"
    float fireRate = 0.1f;     // seconds between two shots
    engine::ResourceRef<engine::Template> bulletPrefab;          // a BulletController
    engine::ResourceRef<engine::Template> bulletAddForcePrefab;  // a BulletAddForce
    std::vector<engine::Ref<engine::ParticleSystem>> muzzleflash;
    std::vector<engine::Ref<engine::Transform>> projectileSpawn;  // muzzle points, one bullet each
    engine::Ref<engine::Transform> upgradeWeapon;
    engine::ResourceRef<engine::AudioClip> sfx_Shot;

    static void reflect(engine::Fields<Gun>& f);

    // One bullet from each of `_rot`'s first projectileSpawn.size() points, hurting colliders
    // tagged `_tag`. With more than two muzzles the bullets fly straight along their points;
    // with one or two they turn towards `target` (when there is one).
    void Shot(const std::string& _tag, std::span<const engine::Ref<engine::Transform>> _rot, engine::Transform* target);
    // Lobs one thrown projectile from the first muzzle towards the player, harder the farther.
    void ShotAddForce();

private:
    void PlayShotEffects();
};

class Pistols : public Gun { public: using Super = Gun; };
class Aka : public Gun { public: using Super = Gun; };
class Aka47 : public Gun { public: using Super = Gun; };
class Sniper : public Gun { public: using Super = Gun; };
class Gattling : public Gun { public: using Super = Gun; };
class Shotgun : public Gun { public: using Super = Gun; };
class AG043 : public Gun { public: using Super = Gun; };
class Bennelli : public Gun { public: using Super = Gun; };
class Circle : public Gun { public: using Super = Gun; };
class GunKnife : public Gun { public: using Super = Gun; };
class Laze : public Gun { public: using Super = Gun; };
