/*
 * Places pooled effects, pickups and projectiles. The Create methods here pass a placing lambda to
 * CreateEffect(), which checks the template field and hands over to Place(); that takes an object
 * from the pool, runs the lambda, activates the object and restarts its collider. The projectile
 * methods in the header are given their template directly and call Place() themselves.
 */
#include "game/flow/create_controller.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "game/flow/vali_controller.h"

void CreateController::reflect(engine::Fields<CreateController>& f) {
    f("vali", &CreateController::vali)("blood", &CreateController::blood)("decalBlood", &CreateController::decalBlood)(
        "money", &CreateController::money)("fxMoney", &CreateController::fxMoney)("fxHealth", &CreateController::fxHealth);
}

template <class T, class PlaceFn>
T* CreateController::CreateEffect(const engine::ResourceRef<engine::Template>& prefab, const char* field,
                                          PlaceFn&& place) {
    const engine::Template* t = prefab.get();
    if (!t) {
        // The field name serves only this message; callers get null and must be ready for it.
        engine::log::error(std::string("CreateController: no template in ") + field);
        return nullptr;
    }
    return Place<T>(*t, std::forward<PlaceFn>(place));
}

engine::Quat CreateController::Heading(engine::Quat rotation) {
    float y = std::fmod(rotation.eulerAngles().y, 360.f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (y < 0) y += 360;
    return engine::Quat::euler(0, y, 0);
}

void CreateController::PlaceBullet(engine::Transform& t, engine::Transform& rot, engine::Transform* target) {
    t.setPosition(rot.position());
    // The position has to be set before this, as the direction is taken from it. A target at
    // another height tilts the bullet, and the Heading() step below removes that tilt while
    // keeping the turn.
    if (target) t.lookAt(target->position());
    else t.setRotation(rot.rotation());
    t.setRotation(Heading(t.rotation()));
}

void CreateController::PlaceDart(engine::Transform& t, engine::Transform& trans, engine::Transform& rot) {
    t.setPosition(trans.position());
    const int offset = engine::world().random().range(-5, 5);
    t.setRotation(engine::Quat::euler(0, Heading(rot.rotation()).eulerAngles().y + static_cast<float>(offset), 0));
}

void CreateController::StartPathHere(engine::GameObject& object) {
    engine::Collider* c = object.getComponent<engine::Collider>();
    // Without the enabled test, the off and on below would switch on a collider that had been off.
    if (!c || !c->enabled() || !object.activeInHierarchy()) return;
    c->setEnabled(false);
    c->setEnabled(true);
}

Explosion* CreateController::CreateBlood(engine::Transform& trans) {
    return CreateEffect<Explosion>(blood, "blood", [&](engine::Transform& t) {
        t.setPosition(trans.position());
        t.setRotation(trans.rotation());
    });
}

Explosion* CreateController::CreateDecalBlood(engine::Vec3 point) {
    return CreateEffect<Explosion>(decalBlood, "decalBlood", [&](engine::Transform& t) {
        t.setPosition({point.x, 0, point.z});
        t.setRotation(engine::Quat::euler(0, -point.y, 0));
    });
}

namespace {

void placeUnrotated(engine::Transform& t, engine::Vec3 point) {
    t.setPosition(point);
    t.setRotation(engine::Quat::identity());
}

}  // namespace

ValiController* CreateController::CreateVali(engine::Transform& trans, bool isOpen) {
    constexpr float kRaise = 0.15f, kTurn = 180;
    ValiController* made = CreateEffect<ValiController>(vali, "vali", [&](engine::Transform& t) {
        t.setPosition(trans.position() + engine::Vec3::up() * kRaise);
        t.setRotation(engine::Quat::euler(0, kTurn, 0));
        // Set while placing, so the flag already holds when Place() activates the chest;
        // OpenAtOnce() runs only after that activation.
        if (auto* chest = t.gameObject().getComponent<ValiController>()) chest->openVali = isOpen;
    });
    // The pool has already woken the suitcase, before it was told to be open.
    if (made && isOpen) made->OpenAtOnce();
    return made;
}

MoneyController* CreateController::CreateMoney(engine::Vec3 point) {
    return CreateEffect<MoneyController>(money, "money", [&](engine::Transform& t) { placeUnrotated(t, point); });
}

Explosion* CreateController::CreateFxMoney(engine::Vec3 point) {
    return CreateEffect<Explosion>(fxMoney, "fxMoney", [&](engine::Transform& t) { placeUnrotated(t, point); });
}

Explosion* CreateController::CreateFxHealth(engine::Transform& trans) {
    return CreateEffect<Explosion>(fxHealth, "fxHealth", [&](engine::Transform& t) {
        // The parent is set first and the place is then given in world terms, so the parent's own
        // rotation and scale neither turn the sparkle nor stretch the 0.25 offset.
        t.setParent(&trans);
        t.setPosition(trans.position() + engine::Vec3{0, 0.25f, 0});
        t.setRotation(engine::Quat::identity());
    });
}
