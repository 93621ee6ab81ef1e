#pragma once
// The player's character: moved by a capsule that slides along walls, steered by the Joystick,
// dashing on a release swipe, aiming at the nearest enemy by itself. Its hit points are the
// stored health, carried from level to level, not `currentsValue`. When the map's enemies are
// gone it walks through the unlocked door by itself (normal and tutorial maps); the elevator's
// trigger wins the level.
//
// The start step runs Init() twice (once itself, once through the base), so both joystick
// handlers are registered twice and two target searches run: the player moves twice per frame,
// at 2 x 0.85 x speed with a held stick. Content speeds are tuned for that.
#include "engine/fx/particle_system.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/camera.h"
#include "game/character/base_character.h"
#include "game/flow/game_stage.h"
#include "game/flow/singleton.h"
#include "game/player/joystick.h"

class LockDoor;
class BaseHud;

class PlayerController : public BaseCharacter {
public:
    using Super = BaseCharacter;
    // A dash can start again this long after the last one started, however long it lasts.
    static constexpr float kDashPause = 0.75f;
    static constexpr float kHurtPause = 0.5f;
    // The automatic walk and the elevator ride aim this far past the door or elevator.
    static constexpr float kDoorDepth = 1.65f;

    engine::Ref<engine::CharacterController> controller;
    int countEarnMoney = 0;
    engine::Ref<engine::CapsuleCollider> capsuleCol;
    engine::Ref<engine::Camera> m_MainCamera;
    engine::Ref<Joystick> joystick;
    float endGameSpeed = 1;
    float fovOfViewCameraDefaul = 75;
    float fovOfViewCameraZoomIn = 90;
    float fovOfViewCameraZoomOut = 75;
    float dashTime = 1;
    float dashSpeed = 1;
    engine::Ref<engine::ParticleSystem> fx_Dash;
    bool isDash = true;
    engine::Vec3 direction;
    engine::CoroutineHandle cor_DashDelay;
    engine::Ref<engine::Transform> arrowHide;
    engine::Ref<engine::GameObject> areaHint;
    bool isHitAttack = true;
    bool isHitAttackBoss = true;
    bool isStartGame = false;
    bool isCompleteLevel = false;

    static void reflect(engine::Fields<PlayerController>& f) {
        f("joystick", &PlayerController::joystick)(
            "endGameSpeed", &PlayerController::endGameSpeed,
            {.min = 0, .about = "factor on speedMovement for the walk to the elevator"})(
            "fovOfViewCameraDefaul", &PlayerController::fovOfViewCameraDefaul,
                {.min = 1, .max = 179, .unit = "degrees"})(
            "fovOfViewCameraZoomIn", &PlayerController::fovOfViewCameraZoomIn,
                {.min = 1, .max = 179, .unit = "degrees"})(
            "fovOfViewCameraZoomOut", &PlayerController::fovOfViewCameraZoomOut,
                {.min = 1, .max = 179, .unit = "degrees"})(
            "dashTime", &PlayerController::dashTime, {.min = 0, .unit = "s", .about = "how long a dash lasts"})(
            "dashSpeed", &PlayerController::dashSpeed,
                {.min = 0, .unit = "m/s"})("fx_Dash", &PlayerController::fx_Dash)(
            "arrowHide", &PlayerController::arrowHide)("areaHint", &PlayerController::areaHint);
    }

    // Creation: the base step; the agent stays off until the automatic walk, since an agent
    // that is on places its object every frame and would undo the stick's moves.
    void awake() override;
    void start() override;
    void Init() override;
    void TakeDamage(float damage) override;
    void CharacterIdle() override;
    void CharacterMove() override;
    void CharacterAttack() override;
    void Attack(std::span<const engine::Ref<engine::Transform>> direction, engine::Transform* target) override;
    void CharacterDestroy() override;

    engine::Co DashMove(engine::Vec3 _direction);
    engine::Co DelayDash();
    void FindNearestEnemy();
    // Turns towards `target` by at most frame time x `smoothRotate` radians, upright.
    void TransRotate(engine::Vec3 target, float smoothRotate);
    void AutoMoveOnComplete();
    engine::Co ResetHitAttack();
    engine::Co ResetHitAttackEnemy();

protected:
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void OnJoystickDown(engine::Vec2 position);
    void OnJoystickMove(engine::Vec2 value);
    // The movement handler's and the per-frame step's shared guard: play is over, or the boss
    // died and nothing is left to fight.
    bool PlayIsOver() const;
    bool NoEnemiesLeft() const;
    GameMode MapMode() const;
    void SetHealthBar(float health);
    void ZoomCamera(float fieldOfView);
    void ShakeCamera(float duration, float strength, bool fadeOut);
    void EnterElevator(engine::Collider& elevator);
    // One point of damage and a short shake; `mayHurt` stays off until `reopen` resets it.
    void HurtByContact(bool& mayHurt, engine::Co reopen);

    // Lookups into the map, the HUD and the exit door, kept in one place each.
    void PruneDeadEnemies();
    // The nearest entry of the map's list by squared distance, the first on ties.
    engine::Transform* NearestEnemy() const;
    void HudSetEnemyTotal(int total);
    void HudSetBarFinish();
    bool WeaponWindowOpen() const;
    void FireCurrentGun(engine::Transform* target);
    void UnlockDoor();
    bool DoorPosition(engine::Vec3& at) const;
    // The scene's stick when the template names none: it lives on the HUD.
    void FindJoystick();

    // Found once at Init: a scene without a HUD or door logs their absence once, not every frame.
    engine::Ref<BaseHud> hud_;
    engine::Ref<LockDoor> door_;
};

// The scene's player, by the name other components look it up with.
using Player = Singleton<PlayerController>;
