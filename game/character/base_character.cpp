#include "game/character/base_character.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/flow/audio_manager.h"
#include "game/flow/create_controller.h"

void BaseCharacter::awake() {
    pathfinder = getComponent<engine::NavMeshAgent>();
    animator = getComponentInChildren<engine::Animator>();
    colliderObj = getComponent<engine::Collider>();
    deadEvent.removeAllListeners();
    deadEvent.addListener([this] { CharacterDestroy(); });
}

void BaseCharacter::start() { Init(); }

void BaseCharacter::Attack(std::span<const engine::Ref<engine::Transform>>, engine::Transform*) {}

engine::Co BaseCharacter::DelayTimeAttack() {
    co_await engine::wait(timeDelayAttack);
    canAttack = true;
}

void BaseCharacter::Die(Sound indexSound) {
    state = State::Die;
    if (engine::Collider* c = colliderObj.get()) c->setEnabled(false);
    PlaySound(indexSound);
    if (engine::Animator* a = animator.get()) a->crossFade("Die", 0.1f);
    if (CreateController* create = CreateController::Instance()) create->CreateDecalBlood(transform().position());
}

engine::Co BaseCharacter::FindTargetsWithDelay(float delay) {
    for (;;) {
        co_await engine::wait(delay);
        FindVisibleTargets();
    }
}

void BaseCharacter::FindVisibleTargets() {
    visibleTargets.clear();
    auto& physics = world().system<engine::Physics>();
    const engine::Vec3 origin = transform().position();
    physics.overlapSphere(origin, fovDistance, targetMask.bits, inRange_);
    const engine::Vec3 eye = origin + engine::Vec3::up() * kSightHeight;
    for (engine::Collider* c : inRange_) {
        engine::Transform& target = c->transform();
        const engine::Vec3 toTarget = target.position() - origin;
        if (!physics.raycast(eye, toTarget.normalized(), toTarget.length(), obstacleMask.bits))
            visibleTargets.emplace_back(&target);
    }
}
