/*
 * Runs a gun pick-up. start() decides whether it shows and spawns the display model;
 * onTriggerEnter() hands the gun to the player, starts the model's countdown and the HUD timer
 * with the same duration, and then hides the item.
 */
#include "game/player/item_take_guns.h"

#include "engine/core/world.h"
#include "game/character/weapon_player.h"
#include "game/flow/audio_manager.h"
#include "game/flow/base_hud.h"
#include "game/flow/singleton.h"
#include "game/player/data_item_take_gun.h"
#include "game/player/gun_items.h"
#include "game/save/utils.h"

void ItemTakeGuns::start() {
    const bool owned = Utils::IsUnlockWeapon(index);
    const bool afterContinue = DataItemTakeGun::IsShowItemTakeGun() == 1;
    bool shown = (!owned && afterContinue) || isShow;
    // Cleared even when this gun is owned and stays hidden, so later pick-ups that read the flag
    // find 0.
    if (afterContinue) DataItemTakeGun::SetIsShowItemTakeGun(0);
    // Ownership overrides isShow as well.
    if (owned) shown = false;

    static constexpr const char* specialModels[] = {"Weapon/PoisonPlayer", "Weapon/Rectangle", "Weapon/Shorty",
                                                    "Weapon/ChickLow"};
    // Indices 9 to 12 map to entries 0 to 3, so 10 loads "Weapon/Rectangle". Other indices keep
    // the loadResource they already have.
    if (index >= 9 && index <= 12) {
        const std::string path = specialModels[index - 9];
        loadResource = engine::ResourceRef<engine::Template>(path, engine::loadTemplate(path));
    }
    if (const engine::Template* model = loadResource.get(); model && postionSpawn)
        world().instantiate(*model, postionSpawn.get());
    gameObject().setActive(shown);
}

void ItemTakeGuns::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    PlaySound(Sound::PickUp);
    if (WeaponPlayer* weapons = Singleton<WeaponPlayer>::Instance()) weapons->LoadGun(index, true);
    engine::Transform* spawn = postionSpawn.get();
    // Only the first child of the spawn point is looked at, and a model without GunItems starts no
    // countdown.
    GunItems* display = spawn && spawn->childCount() > 0 ? spawn->child(0)->gameObject().getComponent<GunItems>() : nullptr;
    if (display) {
        display->StartCountDown();
        ShowGunTimer(display->timeAlive);
    }
    // The item is shrunk to nothing but stays active; switching its collider off keeps it from
    // being taken again.
    transform().setLocalScale(engine::Vec3::zero());
    if (auto* c = getComponent<engine::Collider>()) c->setEnabled(false);
}

void ItemTakeGuns::ShowGunTimer(float seconds) {
    if (BaseHud* hud = Singleton<BaseHud>::Instance()) hud->UpdateInfoItemGun(seconds);
}
