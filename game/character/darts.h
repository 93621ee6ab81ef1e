#pragma once
// A thrown star: flies like a bullet, plays the hit sound when it hurts, and is destroyed (not
// pooled again) once it leaves the main camera's view.
#include <string>

#include "engine/scene/camera.h"
#include "game/character/move_controller.h"

class Darts : public MoveController {
public:
    using Super = MoveController;
    float damage = 0;
    std::string tagCheck;
    engine::Ref<engine::Camera> m_MainCamera;

    static void reflect(engine::Fields<Darts>& f) { f("damage", &Darts::damage)("tagCheck", &Darts::tagCheck); }

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
};
