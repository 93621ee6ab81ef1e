#pragma once
// The one factory that places and activates pooled objects for the rest of the game. Each
// operation takes an object from its template's pool, places it and returns it.
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "game/flow/explosion.h"
#include "game/flow/singleton.h"

class CreateController : public Singleton<CreateController> {
public:
    engine::ResourceRef<engine::Template> blood;       // splash where a bullet hits
    engine::ResourceRef<engine::Template> decalBlood;  // stain where a character dies
    engine::ResourceRef<engine::Template> fxMoney;     // money sparkle
    engine::ResourceRef<engine::Template> fxHealth;    // health sparkle

    static void reflect(engine::Fields<CreateController>& f);

    // At the position and rotation of `trans`.
    Explosion* CreateBlood(engine::Transform& trans);
    // On the ground below `point`, turned about the vertical axis by minus the point's height.
    Explosion* CreateDecalBlood(engine::Vec3 point);
    // At `point`, unrotated.
    Explosion* CreateFxMoney(engine::Vec3 point);
    // A child of `trans`, 0.25 above it, unrotated.
    Explosion* CreateFxHealth(engine::Transform& trans);

private:
    // The effect of `prefab`, placed and then activated; null when the field names no template.
    template <class Place>
    Explosion* CreateEffect(const engine::ResourceRef<engine::Template>& prefab, const char* field, Place&& place);
};
