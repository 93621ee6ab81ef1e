#pragma once
// Puts the player's gun into the character's hands: the model "Weapon/<GunMode>" on the hand
// points, the character's `currentGun` and attack pause, and the gun's animation set. The
// character is the BaseCharacter this component sits on (or under). `gunMode` follows the gun
// last equipped.
#include <vector>

#include "engine/anim/animator.h"
#include "game/character/weapon_controller.h"

class BaseCharacter;

class WeaponPlayer : public WeaponController {
public:
    using Super = WeaponController;
    engine::Ref<engine::Animator> anim;
    // Hand points: 0 for a single gun, 1 and 2 for the two pistols (2 fires).
    std::vector<engine::Ref<engine::Transform>> gun;
    engine::Ref<Gun> primaryGun;

    static void reflect(engine::Fields<WeaponPlayer>& f) {
        f("anim", &WeaponPlayer::anim)("gun", &WeaponPlayer::gun)("primaryGun", &WeaponPlayer::primaryGun);
    }

    // Creation: the stored chosen gun; a stored number that names no gun (an edited or damaged
    // save) is logged and the pistols are used, since a player without a gun cannot play.
    void awake() override;

    // Equips player gun number `index` (0 to 12); `_isLoadItems` for a picked-up special gun.
    // Any other number logs "Index weapon null" and changes nothing.
    void LoadGun(int index, bool _isLoadItems);
    // The stored gun, or the two pistols when the stored number names no gun.
    void LoadStoredGun();
    // Removes the models in hand; the argument is not used.
    void DestroyedCurrenGun(GunMode _gunMode);

    // The character that holds the scene's WeaponPlayer: the player.
    static engine::Transform* PlayerTransform();

private:
    // The stored pistol is the only gun held as two models.
    void Equip(GunMode mode, bool twoModels);
    BaseCharacter* Holder() const;
};
