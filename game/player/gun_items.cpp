#include "game/player/gun_items.h"

#include "game/character/weapon_player.h"
#include "game/flow/singleton.h"

void GunItems::onEnable() { weaponController = Singleton<WeaponPlayer>::Instance(); }

void GunItems::StartCountDown() { startCoroutine(DelayTimeAlive(timeAlive)); }

engine::Co GunItems::DelayTimeAlive(float seconds) {
    co_await engine::wait(seconds);
    // Back to the stored gun as at creation: a stored number that names no gun gives the
    // pistols rather than leaving the special gun in the hands.
    if (WeaponPlayer* weapons = weaponController.get()) weapons->LoadStoredGun();
}
