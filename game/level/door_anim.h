#pragma once
// The door that shuts behind the player the first time the player walks through it.
#include "engine/anim/animator.h"
#include "engine/core/reflect.h"

class DoorAnim : public engine::Component {
public:
    static constexpr float closeFadeSeconds = 0.1f;

    engine::Ref<engine::Animator> animator;  // found when first enabled
    bool isTrigger = false;

    static void reflect(engine::Fields<DoorAnim>& f) { f("isTrigger", &DoorAnim::isTrigger); }

    void onEnable() override;
    void onTriggerEnter(engine::Collider& other) override;
};
