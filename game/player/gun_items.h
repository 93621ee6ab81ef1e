#pragma once
// A special gun with a lifetime: the display model of a special-gun pick-up counts down
// `timeAlive` seconds once picked up, then gives the player back the stored chosen gun.
#include "game/character/gun.h"

class WeaponPlayer;

class GunItems : public Gun {
public:
    using Super = Gun;
    engine::Ref<WeaponPlayer> weaponController;
    float timeAlive = 15;

    static void reflect(engine::Fields<GunItems>& f) { f("timeAlive", &GunItems::timeAlive); }

    void onEnable() override;
    void StartCountDown();
    engine::Co DelayTimeAlive(float seconds);
};

class Poison : public GunItems { public: using Super = GunItems; };
class Rectangle : public GunItems { public: using Super = GunItems; };
class Shorty : public GunItems { public: using Super = GunItems; };
class ChickLow : public GunItems { public: using Super = GunItems; };
