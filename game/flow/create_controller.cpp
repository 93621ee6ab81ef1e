#include "game/flow/create_controller.h"

#include <cmath>

#include "engine/physics/collider.h"

void CreateController::reflect(engine::Fields<CreateController>& f) {
    f("blood", &CreateController::blood)("decalBlood", &CreateController::decalBlood)(
        "fxMoney", &CreateController::fxMoney)("fxHealth", &CreateController::fxHealth);
}

template <class PlaceFn>
Explosion* CreateController::CreateEffect(const engine::ResourceRef<engine::Template>& prefab, const char* field,
                                          PlaceFn&& place) {
    const engine::Template* t = prefab.get();
    if (!t) {
        engine::log::error(std::string("CreateController: no template in ") + field);
        return nullptr;
    }
    return Place<Explosion>(*t, std::forward<PlaceFn>(place));
}

engine::Quat CreateController::Heading(engine::Quat rotation) {
    float y = std::fmod(rotation.eulerAngles().y, 360.f);
    if (y < 0) y += 360;
    return engine::Quat::euler(0, y, 0);
}

void CreateController::PlaceBullet(engine::Transform& t, engine::Transform& rot, engine::Transform* target) {
    t.setPosition(rot.position());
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
    if (!c || !c->enabled() || !object.activeInHierarchy()) return;
    c->setEnabled(false);
    c->setEnabled(true);
}

Explosion* CreateController::CreateBlood(engine::Transform& trans) {
    return CreateEffect(blood, "blood", [&](engine::Transform& t) {
        t.setPosition(trans.position());
        t.setRotation(trans.rotation());
    });
}

Explosion* CreateController::CreateDecalBlood(engine::Vec3 point) {
    return CreateEffect(decalBlood, "decalBlood", [&](engine::Transform& t) {
        t.setPosition({point.x, 0, point.z});
        t.setRotation(engine::Quat::euler(0, -point.y, 0));
    });
}

Explosion* CreateController::CreateFxMoney(engine::Vec3 point) {
    return CreateEffect(fxMoney, "fxMoney", [&](engine::Transform& t) {
        t.setPosition(point);
        t.setRotation(engine::Quat::identity());
    });
}

Explosion* CreateController::CreateFxHealth(engine::Transform& trans) {
    return CreateEffect(fxHealth, "fxHealth", [&](engine::Transform& t) {
        t.setParent(&trans);
        t.setPosition(trans.position() + engine::Vec3{0, 0.25f, 0});
        t.setRotation(engine::Quat::identity());
    });
}
