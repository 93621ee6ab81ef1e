/*
 * Runs the wait and the attack shared by the ranged bosses. start() launches a coroutine that
 * tests the field of view once per frame; on success it sets canAttack and ends, and from then on
 * update() calls AttackBehavior() each frame. The other methods give the derived kinds a stop
 * test, a heading and a way to spawn.
 */
#include "game/enemies/ranged_boss.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "game/enemies/boss_death.h"
#include "game/enemies/game_over.h"

void RangedBoss::start() {
    Super::start();
    if (engine::NavMeshAgent* agent = pathfinder.get(); agent && Walks()) agent->setSpeed(speedMovement);
    canAttack = false;
    state = State::Idle;
    if (engine::Animator* a = animator.get()) a->crossFade("Idle", 0.1f);
    startCoroutine(CheckDistance());
}

engine::Co RangedBoss::CheckDistance() {
    for (;;) {
        if (PlayerWithinFov()) {
            canAttack = true;
            OnNoticed();
            co_return;
        }
        // Giving up here leaves canAttack unset, and nothing in this class starts the wait again.
        if (!hasTarget || isDead || GameIsOver()) co_return;
        co_await engine::nextFrame();
    }
}

void RangedBoss::update() {
    if (canAttack) AttackBehavior();
}

bool RangedBoss::Finished() const {
    return state == State::Die || state == State::Win || GameIsOver() || isDead;
}

float RangedBoss::HeadingToPlayer(engine::Vec3 from) const {
    const engine::Transform* target = playerTarget.get();
    if (!target) return transform().eulerAngles().y;
    const engine::Vec3 d = target->position() - from;
    // The x comes first because heading 0 looks along +z: a player at d = (1, 0, 0) gives 90
    // degrees.
    return std::atan2(d.x, d.z) * engine::mathf::kRad2Deg;
}

engine::GameObject* RangedBoss::MakeAt(const engine::ResourceRef<engine::Template>& prefab, engine::Vec3 at,
                                       float degrees) {
    const engine::Template* t = prefab.get(world().resources());
    if (!t) return nullptr;
    return world().instantiate(*t, at, engine::Quat::euler(0, degrees, 0));
}

void RangedBoss::Gloat() {
    state = State::Win;
    if (engine::Animator* a = animator.get()) a->crossFade("Idle", 0.1f);
}

void RangedBoss::CharacterDestroy() { BossDeath(*this, BossDoor::Unlocks); }
