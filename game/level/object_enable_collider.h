#pragma once
// Re-arms colliders: every period they go off and on again in one frame, so that whatever is
// still inside enters them again and is hurt again.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/collider.h"

class ObjectEnableCollider : public engine::Component {
public:
    float timeReserEnableCollider = 0.5f;
    std::vector<engine::Ref<engine::Collider>> colliderObject;

    static void reflect(engine::Fields<ObjectEnableCollider>& f) {
        f("timeReserEnableCollider", &ObjectEnableCollider::timeReserEnableCollider)(
            "colliderObject", &ObjectEnableCollider::colliderObject);
    }

    void onEnable() override;

private:
    engine::Co Rearm();
    void SwitchColliders(bool on);
};
