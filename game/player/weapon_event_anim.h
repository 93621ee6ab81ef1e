#pragma once
// The shooting windows that weapon animations open ("Shot") and close ("EndShot"): the player
// fires only while its window is open.
#include "engine/anim/anim_methods.h"
#include "game/flow/singleton.h"

class WeaponEventAnim : public Singleton<WeaponEventAnim> {
public:
    bool isShot = false;
    void Shot() { isShot = true; }
    void EndShot() { isShot = false; }
    static void animMethods(engine::AnimMethods& m) {
        m.add<&WeaponEventAnim::Shot>("Shot").add<&WeaponEventAnim::EndShot>("EndShot");
    }
};

class WeaponEventAnimPoison : public Singleton<WeaponEventAnimPoison> {
public:
    bool isShot = false;
    void Shot() { isShot = true; }
    void EndShot() { isShot = false; }
    static void animMethods(engine::AnimMethods& m) {
        m.add<&WeaponEventAnimPoison::Shot>("Shot").add<&WeaponEventAnimPoison::EndShot>("EndShot");
    }
};
