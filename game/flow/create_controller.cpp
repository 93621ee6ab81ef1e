#include "game/flow/create_controller.h"

#include "game/flow/object_pooling.h"

void CreateController::reflect(engine::Fields<CreateController>& f) {
    f("blood", &CreateController::blood)("decalBlood", &CreateController::decalBlood)(
        "fxMoney", &CreateController::fxMoney)("fxHealth", &CreateController::fxHealth);
}

template <class Place>
Explosion* CreateController::CreateEffect(const engine::ResourceRef<engine::Template>& prefab, const char* field,
                                          Place&& place) {
    const engine::Template* t = prefab.get();
    if (!t) {
        engine::log::error(std::string("CreateController: no template in ") + field);
        return nullptr;
    }
    Explosion* fx = ObjectPooling::CreatePooling<Explosion>(*t);
    if (!fx) return nullptr;
    place(fx->transform());
    fx->gameObject().setActive(true);
    return fx;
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
