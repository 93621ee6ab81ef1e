/*
 * Moves the ninja along its path as a chain of tweens: a finished run calls MoveToPoint for the
 * next leg, and a finished dash starts ThrowDart, which calls MoveToPoint again after the throw.
 * update starts the chain and turns the ninja while it throws; Attack makes the darts when the
 * animation's event arrives. The isDead test in MoveToPoint is what keeps a late callback from
 * starting another leg.
 */
#include "game/enemies/boss_ninja.h"

#include "engine/core/world.h"
#include "game/enemies/boss_death.h"
#include "game/enemies/game_over.h"
#include "game/flow/create_controller.h"

void BossNinja::awake() {
    Super::awake();
    dashFx = getComponentInChildren<engine::ParticleSystem>();
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(speedMovement);
}

void BossNinja::start() {
    Super::start();
    state = State::Idle;
    // The template lays the path out around the ninja; the points stay where they are when it
    // moves, so they leave it for the object it stands in.
    if (engine::Transform* holder = transform().parent())
        for (const auto& point : pathMove)
            if (engine::Transform* p = point.get(); p && p->parent() == &transform()) p->setParent(holder, true);
}

void BossNinja::update() {
    if (PlayerWithinFov()) {
        if (state == State::Die && GameIsOver()) {
            engine::tween::killAll();
            state = State::Idle;
        }
        // isAttack is a latch: nothing here clears it, so the chain is started once and goes on
        // even if the player leaves fovDistance. A second start would run two chains at once.
        if (!isAttack) {
            MoveToPoint();
            isAttack = true;
        }
    }
    // ThrowDart sets Attack for the throw only; during a leg the turn tween sets the heading.
    if (state == State::Attack) FacePlayer();
}

int BossNinja::PathIndex() {
    const int n = static_cast<int>(pathMove.size());
    if (n == 0) return 0;
    const bool back = world().random().range(0, 2) == 1;
    // Adding n - 1 steps back without going negative: of five points, 0 goes back to 4, and 4 goes
    // forward to 0.
    pointIndex = back ? (pointIndex + n - 1) % n : (pointIndex + 1) % n;
    // Counted before MoveToPoint reads it, so from 0 the first legs are a run (1) and a dash (2),
    // and later cycles are run, run, dash (0, 1, 2). An empty path returns earlier and never
    // dashes.
    dashIndex = (dashIndex + 1) % kLegsPerCycle;
    return pointIndex;
}

engine::Vec3 BossNinja::PointAt(int index) const {
    const engine::Transform* point = index < static_cast<int>(pathMove.size()) ? pathMove[index].get() : nullptr;
    return point ? point->position() : transform().position();
}

engine::Vec3 BossNinja::getPos() const {
    const engine::Transform* parent = transform().parent();
    return parent ? parent->position() : transform().position();
}

void BossNinja::MoveToPoint() {
    if (isDead) return;
    engine::Animator* a = animator.get();
    if (a) a->resetTrigger("dash");
    const engine::Vec3 target = PointAt(PathIndex());
    engine::Vec3 along = target - getPos();
    // Keeps the turn level. A zero vector has no direction, hence the test below.
    along.y = 0;
    if (along.lengthSquared() > 0)
        engine::tween::rotate(transform(), engine::Quat::lookRotation(along).eulerAngles(), kTurnSeconds);
    const bool dash = dashIndex == kLegsPerCycle - 1;
    if (a) {
        if (dash) a->play("Dash");
        else a->crossFade("Run", 0.1f);
    }
    // The third argument is a time, so a larger speedMovement makes the runs slower. The delay
    // equals kTurnSeconds, which lets the turn finish before the ninja sets off.
    engine::Tween leg = engine::tween::move(transform(), target, dash ? timeDash : speedMovement).setDelay(kLegDelay);
    leg.setEase(dash ? engine::Ease::InOutQuad : engine::Ease::Linear);
    if (dash)
        leg.onStart([this] {
            if (engine::ParticleSystem* fx = dashFx.get()) fx->play();
        });
    // dash is captured by value because the local is gone by the time the leg ends.
    leg.onComplete([this, dash] {
        if (dash) startCoroutine(ThrowDart());
        else MoveToPoint();
    });
}

engine::Co BossNinja::ThrowDart() {
    if (isDead) co_return;
    state = State::Attack;
    co_await engine::wait(kThrowWindUp);
    if (engine::Animator* a = animator.get()) a->setTrigger("atk");
    co_await engine::wait(kThrowRest);
    state = State::Run;
    MoveToPoint();
}

void BossNinja::Attack() {
    const engine::Template* dart = dartPrefab.get(world().resources());
    CreateController* create = CreateController::Instance();
    if (!dart || !create) return;
    for (const auto& muzzle : positionAttack) {
        engine::Transform* from = muzzle.get();
        if (!from) continue;
        Darts* made = create->CreateBulletDarts<Darts>(*dart, *from, transform());
        if (!made) continue;
        // Drawn anew for each dart, a whole number from 15 to 19, so darts of one throw can drift
        // apart.
        made->speed = static_cast<float>(world().random().range(kMinDartSpeed, kMaxDartSpeed + 1));
        made->tagCheck = nameCheckBullet;
        made->damage = damage;
    }
}

void BossNinja::CharacterDestroy() {
    engine::tween::killAll();
    BossDeath(*this, BossDoor::Unlocks);
}
