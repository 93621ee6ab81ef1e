#pragma once
// The map's elevator; the player's trigger handler plays its "Open" state and wins the level.
#include "engine/anim/animator.h"
#include "game/flow/singleton.h"

class ElevatorController : public Singleton<ElevatorController> {
public:
    engine::Ref<engine::Animator> animator;  // found when first enabled

    void onEnable() override {
        if (!animator) animator = getComponentInChildren<engine::Animator>();
    }
};
