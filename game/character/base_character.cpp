/*
 * Shared base of the characters: it caches their components, plays their death and flinch, and
 * keeps a list of the targets in view. Invoking `deadEvent` leads to CharacterDestroy through the
 * listener added in awake, while the search loop refills `visibleTargets` at a fixed interval.
 */
#include "game/character/base_character.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/flow/audio_manager.h"
#include "game/flow/create_controller.h"

void BaseCharacter::awake() {
    pathfinder = getComponent<engine::NavMeshAgent>();
    animator = getComponentInChildren<engine::Animator>();
    colliderObj = getComponent<engine::Collider>();
    // Cleared first so that a repeated awake leaves one listener, not two; listeners added before
    // awake are lost as well.
    deadEvent.removeAllListeners();
    deadEvent.addListener([this] { CharacterDestroy(); });
}

void BaseCharacter::start() { Init(); }

void BaseCharacter::Attack(std::span<const engine::Ref<engine::Transform>>, engine::Transform*) {}

// Only sets `canAttack` again after the delay; clearing it is left to the code that starts the
// wait.
engine::Co BaseCharacter::DelayTimeAttack() {
    co_await engine::wait(timeDelayAttack);
    canAttack = true;
}

namespace {
// The fall's blend in; a flinch still playing fades out over the same time.
constexpr float kDeathFade = 0.1f;
}  // namespace

void BaseCharacter::Die(Sound indexSound) {
    state = State::Die;
    if (engine::Collider* c = colliderObj.get()) c->setEnabled(false);
    PlaySound(indexSound);
    if (engine::Animator* a = animator.get()) {
        a->stopOverlay(kDeathFade);
        a->crossFade("Die", kDeathFade);
    }
    if (CreateController* create = CreateController::Instance()) create->CreateDecalBlood(transform().position());
}

void BaseCharacter::Flinch() {
    if (engine::Animator* a = animator.get()) a->playOverlay("Hit");
}

// Waits before it looks, so the first search comes one delay after the start; the loop has no end
// of its own.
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
        // The direction is taken between the two positions but cast from eye height, so the ray
        // ends kSightHeight above the target's position, and obstacles wholly below that line do
        // not hide it.
        if (!physics.raycast(eye, toTarget.normalized(), toTarget.length(), obstacleMask.bits))
            visibleTargets.emplace_back(&target);
    }
}
