/*
 * Loads a gun model by the name of its mode and places a copy under each hand point asked for.
 * Failures are logged and give null, so callers must check the result.
 */
#include "game/character/weapon_controller.h"

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/character/gun.h"

Gun* WeaponController::CreateGunModels(GunMode mode, bool twoModels,
                                       const std::vector<engine::Ref<engine::Transform>>& hands) {
    const std::string path = "Weapon/" + engine::enumName(mode);
    auto model = engine::loadTemplate(path);
    if (!model) {
        engine::log::error(path + ": no gun model by that name");
        return nullptr;
    }
    Gun* made = nullptr;
    // The order matters: `made` is overwritten on each pass, so for two models the gun under hand
    // 2 is the one returned.
    for (size_t hand : twoModels ? std::vector<size_t>{1, 2} : std::vector<size_t>{0}) {
        engine::Transform* point = hand < hands.size() ? hands[hand].get() : nullptr;
        if (!point) {
            engine::log::error(gameObject().name + ": no hand point " + std::to_string(hand) + " for " + path);
            return nullptr;
        }
        // The model becomes a child of the hand point, which is where WeaponPlayer looks when it
        // removes it.
        made = world().instantiate(*model, point)->getComponent<Gun>();
        if (!made) engine::log::error(path + ": the model carries no gun");
    }
    return made;
}
