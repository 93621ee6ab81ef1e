/*
 * Casts the mage's spells on a countdown, delayTime, which runs down only while AttackBehavior is
 * being called. The bolt and the ring merely start an animation there, and its event calls
 * CreateBomb or CreateBomb3; the meteors are made at once, in the same call as their animation.
 */
#include "game/enemies/boss_magic.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/enemies/bullet_magic.h"
#include "game/enemies/game_over.h"

namespace {
constexpr float kBoltShakeSeconds = 0.15f, kBoltShakeStrength = 0.25f;
constexpr float kRingShakeSeconds = 0.3f, kRingShakeStrength = 0.75f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
}  // namespace

void BossMagic::AttackBehavior() {
    if (state == State::Die || GameIsOver() || isDead) return;
    if (engine::Transform* target = playerTarget.get()) transform().lookAt(target->position());
    delayTime -= world().time().deltaTime;
    // delayTime starts at 0, so the first call that takes off any time already casts.
    if (delayTime >= 0) return;
    engine::Animator* a = animator.get();
    // The upper bound is left out, so the draw is 1 to 100: 1 to 50 bolt, 51 to 80 meteors, 81 to
    // 100 ring. With a timeDelayAttack of 3 the waits are 2, 4 and 5 seconds.
    const int draw = world().random().range(1, 101);
    if (draw <= kBoltChance) {
        delayTime = timeDelayAttack - 1;
        if (a) a->crossFade("Skill1", 0.1f);
    } else if (draw <= kMeteorChance) {
        delayTime = timeDelayAttack + 1;
        if (a) a->crossFade("Skill2", 0.1f);
        CreateBomb2();
    } else {
        delayTime = timeDelayAttack + 2;
        if (a) a->crossFade("Skill3", 0.1f);
    }
}

void BossMagic::Shake(float seconds, float strength) {
    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::shakePosition(cam->transform(), seconds, strength, kShakeVibrato, kShakeRandomness, true);
}

void BossMagic::CreateBomb() {
    Shake(kBoltShakeSeconds, kBoltShakeStrength);
    Throw<BulletMagic1>(bombObj, 0);
}

void BossMagic::CreateBomb2() {
    const engine::Template* meteor = meteorObj.get(world().resources());
    if (!meteor) return;
    for (int i = 0; i < kMeteors; ++i) {
        // The + 1 lets the maximum itself be drawn. Each meteor draws its own spot, so two can
        // fall on the same one.
        const int x = world().random().range(kMeteorMinX, kMeteorMaxX + 1);
        const int z = world().random().range(kMeteorMinZ, kMeteorMaxZ + 1);
        engine::GameObject* made = world().instantiate(
            *meteor, {static_cast<float>(x), kMeteorHeight, static_cast<float>(z)}, engine::Quat::identity());
        if (auto* m = made->getComponent<BulletMagic2>()) m->damage = static_cast<int>(damage);
    }
}

void BossMagic::CreateBomb3() {
    Shake(kRingShakeSeconds, kRingShakeStrength);
    const engine::Vec3 at = transform().position() + engine::Vec3::up() * kRingHeight;
    // Ten bolts give steps of 36 degrees, from 0 to 324.
    const float step = 360.f / kRingBolts;
    for (int i = 0; i < kRingBolts; ++i)
        if (engine::GameObject* made = MakeAt(bombObj, at, step * static_cast<float>(i)))
            if (auto* bolt = made->getComponent<BulletMagic1>()) bolt->damage = static_cast<int>(damage);
}
