#pragma once
// Spikes that spring up once, the first time the player steps on the saw's trigger.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/transform.h"

class Obstacle1_Saw : public engine::Component {
public:
    static constexpr float riseSeconds = 0.1f;

    std::vector<engine::Ref<engine::Transform>> listSpike;
    bool isMoveSpike = false;

    static void reflect(engine::Fields<Obstacle1_Saw>& f) {
        f("listSpike", &Obstacle1_Saw::listSpike)("isMoveSpike", &Obstacle1_Saw::isMoveSpike);
    }

    void onTriggerEnter(engine::Collider& other) override;
};
