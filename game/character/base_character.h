#pragma once
// The base of the player and of every enemy and boss: a state, the periodic search for visible
// targets, the attack pause and the common death sequence. Its own CharacterDestroy() is always
// the first listener of `deadEvent`. Subclasses name `using Super = BaseCharacter;` (or their own
// base) so that content can set the fields registered here.
#include <span>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/character/health_controller.h"
#include "game/character/state.h"
#include "game/flow/audio_manager.h"

class Gun;

class BaseCharacter : public HealthController {
public:
    using Super = HealthController;
    // How high above the character's feet the line of sight starts, so low props do not block it.
    static constexpr float kSightHeight = 1.5f;

    State state = State::Idle;
    engine::Ref<Gun> currentGun;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Collider> colliderObj;
    engine::Ref<engine::NavMeshAgent> pathfinder;
    engine::Ref<engine::Image> healthImg;
    std::vector<engine::Ref<engine::Transform>> positionAttack;
    float speedMovement = 5;
    float fovDistance = 10;
    float timeDelayAttack = 0.5f;
    std::string nameCheckBullet;
    bool canAttack = true;
    std::vector<engine::Ref<engine::Transform>> visibleTargets;
    engine::LayerMaskField targetMask;
    engine::LayerMaskField obstacleMask;

    static void reflect(engine::Fields<BaseCharacter>& f) {
        f("healthImg", &BaseCharacter::healthImg)("positionAttack", &BaseCharacter::positionAttack)(
            "speedMovement", &BaseCharacter::speedMovement, {.min = 0, .unit = "m/s", .about = "walking speed"})(
            "fovDistance", &BaseCharacter::fovDistance, {.min = 0, .unit = "m", .about = "how far it sees targets"})(
            "timeDelayAttack", &BaseCharacter::timeDelayAttack,
                {.min = 0, .unit = "s", .about = "time between two attacks"})(
            "nameCheckBullet", &BaseCharacter::nameCheckBullet, {.about = "the tag its bullets hurt"})(
            "targetMask", &BaseCharacter::targetMask, {.about = "layers searched for targets"})(
            "obstacleMask", &BaseCharacter::obstacleMask, {.about = "layers that block sight"});
    }

    // Creation step: subclasses call it first.
    void awake() override;
    // Start step: calls Init().
    void start() override;
    virtual void Init() {}
    virtual void Attack(std::span<const engine::Ref<engine::Transform>> direction, engine::Transform* target);
    // Waits timeDelayAttack seconds, then allows the next attack.
    virtual engine::Co DelayTimeAttack();
    // The common death sequence; `indexSound` is PlayerDeath for the player, EnemyDeath for enemies.
    // The fall wins over a flinch still playing.
    virtual void Die(Sound indexSound);
    // Recoils from a blow that did not kill: the animator's "Hit" overlay, a look only (the state,
    // the aim, the hit box and the movement go on as they were). Each blow starts it again.
    void Flinch();
    virtual void UpdateCharacter() {}
    virtual void CharacterIdle() = 0;
    virtual void CharacterMove() = 0;
    virtual void CharacterAttack() = 0;
    virtual void CharacterDestroy() = 0;

    // Searches every `delay` seconds until the object is switched off or destroyed; each call
    // starts a routine of its own.
    engine::Co FindTargetsWithDelay(float delay);
    // Fills visibleTargets with the targets in range whose line of sight, from kSightHeight
    // above the character, no obstacle blocks; in the order the physics query found them.
    void FindVisibleTargets();

private:
    std::vector<engine::Collider*> inRange_;  // kept to search without allocating
};
