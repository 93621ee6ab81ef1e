#pragma once
// The dash trail: follows the player at an offset, turned with it about the vertical axis, and
// emits by distance only when an animation or editor event says so.
#include "engine/anim/anim_methods.h"
#include "engine/fx/particle_system.h"

class DashFx : public engine::Component {
public:
    using Super = engine::Component;
    // Trail particles per unit moved while the trail is on.
    static constexpr float kTrailDensity = 1.4f;

    engine::Ref<engine::Transform> player;
    engine::Vec3 offset;
    engine::Ref<engine::ParticleSystem> fx;

    static void reflect(engine::Fields<DashFx>& f) {
        f("player", &DashFx::player)("offset", &DashFx::offset)("fx", &DashFx::fx);
    }
    static void animMethods(engine::AnimMethods& m);

    void PlayFx() { SetEmiter(kTrailDensity); }
    void SetEmiter(float num) {
        if (engine::ParticleSystem* p = fx.get()) p->rateOverDistance = num;
    }
    void ResetFx() { SetEmiter(0); }

protected:
    void start() override { ResetFx(); }
    void update() override;
};
