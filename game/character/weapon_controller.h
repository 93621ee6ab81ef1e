#pragma once
// The base of weapon holders: which gun the holder carries, and the one way a gun model is put
// into hand points.
#include <vector>

#include "engine/core/reflect.h"
#include "game/character/gun_mode.h"

class Gun;

class WeaponController : public engine::Component {
public:
    using Super = engine::Component;
    GunMode gunMode = GunMode::Pistol;

    static void reflect(engine::Fields<WeaponController>& f) { f("gunMode", &WeaponController::gunMode); }

protected:
    // Creates the model "Weapon/<mode>" under hands[0], or with `twoModels` under hands[1] and
    // then hands[2]; returns the gun of the last one made (the one that fires), or null when the
    // model or the hand points are missing (logged).
    Gun* CreateGunModels(GunMode mode, bool twoModels, const std::vector<engine::Ref<engine::Transform>>& hands);
};
