#pragma once
// The one factory that places and activates pooled objects for the rest of the game. Each
// operation takes an object from its template's pool, places it and returns it.
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "game/flow/explosion.h"
#include "game/flow/money_controller.h"
#include "game/flow/object_pooling.h"
#include "game/flow/singleton.h"

class ValiController;

class CreateController : public Singleton<CreateController> {
public:
    engine::ResourceRef<engine::Template> vali;        // money chest (ValiController); placed by maps and bosses
    engine::ResourceRef<engine::Template> blood;       // splash where a bullet hits
    engine::ResourceRef<engine::Template> decalBlood;  // stain where a character dies
    engine::ResourceRef<engine::Template> money;       // money drop (MoneyController)
    engine::ResourceRef<engine::Template> fxMoney;     // money sparkle
    engine::ResourceRef<engine::Template> fxHealth;    // health sparkle

    static void reflect(engine::Fields<CreateController>& f);

    // At the position and rotation of `trans`.
    Explosion* CreateBlood(engine::Transform& trans);
    // On the ground below `point`, turned about the vertical axis by minus the point's height.
    Explosion* CreateDecalBlood(engine::Vec3 point);
    // A money drop at `point`, unrotated: its coins fly to the player and are credited.
    MoneyController* CreateMoney(engine::Vec3 point);
    // A reward suitcase 0.15 above `trans`, turned half round; `isOpen` for one that opens at once.
    ValiController* CreateVali(engine::Transform& trans, bool isOpen);
    // At `point`, unrotated.
    Explosion* CreateFxMoney(engine::Vec3 point);
    // A child of `trans`, 0.25 above it, unrotated.
    Explosion* CreateFxHealth(engine::Transform& trans);

    // Projectiles, of the type the caller names (the bullet classes live above this module).
    // A bullet at `rot`, facing `target` when there is one, else turned as `rot`; level.
    template <class T>
    T* CreateBullet(const engine::Template& prefab, engine::Transform& rot, engine::Transform* target) {
        return Place<T>(prefab, [&](engine::Transform& t) { PlaceBullet(t, rot, target); });
    }
    // The pet's bullet: exactly at `rot` and turned as `rot`, tilt included; `target` is not used.
    template <class T>
    T* CreateBulletPet(const engine::Template& prefab, engine::Transform& rot, engine::Transform* target) {
        (void)target;
        return Place<T>(prefab, [&](engine::Transform& t) {
            t.setLocalPosition(rot.position());
            t.setLocalRotation(rot.rotation());
        });
    }
    // A thrown projectile at `rot`, turned as `rot`, level.
    template <class T>
    T* CreateBulletAddForce(const engine::Template& prefab, engine::Transform& rot) {
        return Place<T>(prefab, [&](engine::Transform& t) { PlaceBullet(t, rot, nullptr); });
    }
    // A dart at `trans`, heading as `rot` plus a whole number of degrees from -5 to 4.
    template <class T>
    T* CreateBulletDarts(const engine::Template& prefab, engine::Transform& trans, engine::Transform& rot) {
        return Place<T>(prefab, [&](engine::Transform& t) { PlaceDart(t, trans, rot); });
    }

    // The heading of a rotation: its turn about the vertical axis alone, in 0 to 360 degrees.
    static engine::Quat Heading(engine::Quat rotation);

private:
    // An object of `prefab`'s pool, placed by `place` and then activated; null when the pool
    // cannot give a T.
    template <class T, class PlaceFn>
    static T* Place(const engine::Template& prefab, PlaceFn&& place) {
        T* made = ObjectPooling::CreatePooling<T>(prefab);
        if (!made) return nullptr;
        place(made->transform());
        made->gameObject().setActive(true);
        StartPathHere(made->gameObject());
        return made;
    }
    static void PlaceBullet(engine::Transform& t, engine::Transform& rot, engine::Transform* target);
    static void PlaceDart(engine::Transform& t, engine::Transform& trans, engine::Transform& rot);
    // A pooled projectile woke where it was last left (or where its template stands) and was
    // then moved: without this its first physics step would sweep that whole way and hit
    // whatever lies between.
    static void StartPathHere(engine::GameObject& object);

    // The pooled T of `prefab`, placed and then activated; null when the field names no template.
    template <class T, class PlaceFn>
    T* CreateEffect(const engine::ResourceRef<engine::Template>& prefab, const char* field, PlaceFn&& place);
};
