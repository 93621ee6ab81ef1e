/*
 * Keeps the hand models, the character's gun and its attack pause in step. Stored and picked-up
 * guns both go through Equip(), which clears the hands, creates the new model and then passes its
 * values to the holder and the animator. Other code finds the player through PlayerTransform().
 */
#include "game/character/weapon_player.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/character/base_character.h"
#include "game/character/gun.h"
#include "game/flow/singleton.h"
#include "game/save/utils.h"

void WeaponPlayer::awake() { LoadStoredGun(); }

void WeaponPlayer::LoadStoredGun() {
    const int stored = Utils::GetIndexWeapon();
    if (PlayerGunMode(stored)) {
        LoadGun(stored, false);
        return;
    }
    engine::log::info("Index weapon null");
    Equip(GunMode::Pistol, true);
}

void WeaponPlayer::LoadGun(int index, bool _isLoadItems) {
    const std::optional<GunMode> mode = PlayerGunMode(index);
    if (!mode) {
        engine::log::info("Index weapon null");
        return;
    }
    // A picked-up gun is held as one model even while number 0 is stored; loading the stored 0
    // gives two.
    Equip(*mode, !_isLoadItems && Utils::GetIndexWeapon() == 0);
}

void WeaponPlayer::Equip(GunMode mode, bool twoModels) {
    // Must come before the new model is made: removal works from `primaryGun` and the first child
    // of each hand point, so afterwards it would hit the new gun.
    DestroyedCurrenGun(mode);
    gunMode = mode;  // the holder says what it carries, even when the model is missing
    primaryGun = CreateGunModels(mode, twoModels, gun);
    Gun* held = primaryGun.get();
    if (held) held->addsPlayerUpgrade = true;
    if (BaseCharacter* player = Holder()) {
        // Also assigned when null, so the character does not keep pointing at the gun just
        // removed; its attack pause then stays as it was.
        player->currentGun = held;
        if (held) player->timeDelayAttack = held->fireRate;
    }
    if (held)
        if (engine::Animator* a = anim.get()) a->setController(held->animatorName);
}

void WeaponPlayer::DestroyedCurrenGun(GunMode) {
    Gun* held = primaryGun.get();
    if (!held) return;
    // Two pistols hang on two points but `primaryGun` names just one, so every hand point is
    // cleared.
    for (const auto& point : gun)
        if (engine::Transform* p = point.get(); p && p->childCount() > 0) world().destroy(&p->child(0)->gameObject());
    world().destroy(&held->gameObject());
    primaryGun = nullptr;
}

BaseCharacter* WeaponPlayer::Holder() const { return getComponentInParent<BaseCharacter>(); }

engine::Transform* WeaponPlayer::PlayerTransform() {
    WeaponPlayer* weapons = Singleton<WeaponPlayer>::Instance();
    BaseCharacter* player = weapons ? weapons->Holder() : nullptr;
    return player ? &player->transform() : nullptr;
}
