#pragma once
// A spiked roller that travels along its own -x until it meets a wall, the player or an enemy,
// then starts over from where it began.
#include "game/level/obstacle_self_spinner.h"

class Spikers : public Obstacle_SelfSpinner {
public:
    using Super = Obstacle_SelfSpinner;

    engine::Vec3 posSpikes;  // start position
    engine::Ref<engine::Transform> pivotTransform;
    float bonusRandomSpeed = 0;

    static void reflect(engine::Fields<Spikers>& f) {
        f("posSpikes", &Spikers::posSpikes)("pivotTransform", &Spikers::pivotTransform)(
            "bonusRandomSpeed", &Spikers::bonusRandomSpeed);
    }

    void onEnable() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    bool started_ = false;
};
