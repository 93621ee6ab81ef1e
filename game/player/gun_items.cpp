#include "game/player/gun_items.h"

#include "game/character/weapon_player.h"
#include "game/flow/singleton.h"
#include "game/save/utils.h"

void GunItems::onEnable() { weaponController = Singleton<WeaponPlayer>::Instance(); }

void GunItems::StartCountDown() { startCoroutine(DelayTimeAlive(timeAlive)); }

engine::Co GunItems::DelayTimeAlive(float seconds) {
    co_await engine::wait(seconds);
    if (WeaponPlayer* weapons = weaponController.get()) {
        const int stored = Utils::GetIndexWeapon();
        weapons->LoadGun(stored, stored != 0);
    }
}
