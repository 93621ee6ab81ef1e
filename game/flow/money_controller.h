#pragma once
// The root of a money drop. Each time it is enabled (also when it comes back from its pool) it
// hides its own look and collider and plays its coin effect, which flies the coins to the player
// and credits them. The root stays active until something deactivates it.
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider.h"
#include "engine/scene/mesh_renderer.h"

// The coin effect a drop plays (FXD_Money, game/ui, above this module).
class MoneyFx {
public:
    virtual void PlayFx() = 0;

protected:
    ~MoneyFx() = default;
};

class MoneyController : public engine::Component {
public:
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    static void reflect(engine::Fields<MoneyController>&) {}

    void onEnable() override;
};
