#pragma once
// Hooks on the flame boss's animation: the hand flames and the poison lob of its gun.
#include "engine/anim/anim_methods.h"
#include "engine/fx/particle_system.h"
#include "game/character/base_character.h"

class AnimEvent : public engine::Component {
public:
    using Super = engine::Component;
    engine::Ref<engine::ParticleSystem> left, right;
    // The boss it belongs to; only its gun is used, so any character will do.
    engine::Ref<BaseCharacter> bossFlame;

    static void reflect(engine::Fields<AnimEvent>& f) {
        f("left", &AnimEvent::left)("right", &AnimEvent::right)("bossFlame", &AnimEvent::bossFlame);
    }

    void PlayLeft();
    void PlayRight();
    void Shot();

    static void animMethods(engine::AnimMethods& m) {
        m.add<&AnimEvent::PlayLeft>("PlayLeft").add<&AnimEvent::PlayRight>("PlayRight").add<&AnimEvent::Shot>("Shot");
    }
};
