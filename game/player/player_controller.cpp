/*
 * Drives the player from the stick, the enemy list and trigger contacts. Init restores the saved
 * health and hooks up the stick, whose events then start play, move the body and ask for dashes.
 * Meanwhile update aims and fires at the nearest enemy, or walks to the door once the list is
 * empty. These paths meet in `state`: a dash holds back targeting, and an attack keeps the body
 * from turning to the run direction. The game stage, shared through the game manager, decides when
 * they stop.
 */
#include "game/player/player_controller.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "game/character/gun.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/audio_manager.h"
#include "game/flow/base_hud.h"
#include "game/flow/create_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/hit_feedback.h"
#include "game/flow/stage_controller.h"
#include "game/level/lock_door.h"
#include "game/player/map_controller.h"
#include "game/player/weapon_event_anim.h"
#include "game/save/data_config_firebase.h"
#include "game/save/data_upgrade_item_menu.h"
#include "game/save/utils.h"

namespace {
constexpr std::string_view kIsBossDie = "IsBossDie";

// Without a game manager the stage reads as Ready, so FindNearestEnemy, which needs Start, does
// nothing.
GameStage stage() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->gameStage : GameStage::Ready;
}
void setStage(GameStage s) {
    if (GameManager* gm = GameManager::Instance()) gm->gameStage = s;
}
}  // namespace

// The agent stays off while the stick drives the body; AutoMoveOnComplete turns it on for the walk
// to the door.
void PlayerController::awake() {
    BaseCharacter::awake();
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setEnabled(false);
}

void PlayerController::start() {
    Init();
    BaseCharacter::start();
}

void PlayerController::Init() {
    m_MainCamera = engine::Camera::main();
    if (Utils::GetCurrentValueHealth() <= 0) {
        // Left while dead: the stage starts again at its first level, at full health.
        engine::Store::Transaction together;
        Utils::SetValueHealth(Utils::FullHealth);
        // The level record is reset first, because the stage on the next line is computed from the
        // total read after it.
        StageController::ResetLevel();
        Utils::SetStage(StageController::MapOfTotal(StageController::GetTotalLevelPass()));
        world().loadScene("Game");
    }
    // After a reset the code carries on to here and reads the full health just stored.
    SetHealthBar(Utils::GetCurrentValueHealth());
    Utils::SetBool(kIsBossDie, false);
    countEarnMoney = 0;
    if (engine::GameObject* hint = areaHint.get()) hint->setActive(true);
    controller = getComponent<engine::CharacterController>();
    capsuleCol = getComponent<engine::CapsuleCollider>();
    if (!hud_) hud_ = Singleton<BaseHud>::Instance();
    if (!door_) door_ = LockDoor::Instance();
    MapController* map = MapController::Instance();
    HudSetEnemyTotal(map ? static_cast<int>(map->listEnemies.size()) : 0);
    startCoroutine(FindTargetsWithDelay(0.02f));
    CharacterMove();
}

// Without a stick nothing is hooked up, so no press starts play and no stick value moves the body.
void PlayerController::CharacterMove() {
    FindJoystick();
    Joystick* stick = joystick.get();
    if (!stick) return;
    stick->OnPointerDown.addListener([this](engine::Vec2 p) { OnJoystickDown(p); });
    stick->OnValueChanged.addListener([this](engine::Vec2 v) { OnJoystickMove(v); });
}

void PlayerController::OnJoystickDown(engine::Vec2) {
    // Later touches must not start the game or zoom the camera again.
    if (isStartGame) return;
    isStartGame = true;
    if (engine::Transform* arrow = arrowHide.get()) arrow->gameObject().setActive(true);
    setStage(GameStage::Start);
    if (GameManager* gm = GameManager::Instance()) gm->GameStart();
    ZoomCamera(fovOfViewCameraDefaul);
}

// A scene without a map counts as cleared, which sends update to its completed branch.
bool PlayerController::NoEnemiesLeft() const {
    const MapController* map = MapController::Instance();
    return !map || map->listEnemies.empty();
}

GameMode PlayerController::MapMode() const {
    const MapController* map = MapController::Instance();
    return map ? map->gameMode : GameMode::Normal;
}

// A dead boss alone does not end play: the list must be empty too, so the player keeps control
// while other enemies stand.
bool PlayerController::PlayIsOver() const {
    const GameStage s = stage();
    return s == GameStage::GameOver || s == GameStage::GameCompleted || (Utils::GetBool(kIsBossDie) && NoEnemiesLeft());
}

void PlayerController::OnJoystickMove(engine::Vec2 v) {
    if (PlayIsOver()) return;
    const float dt = world().time().deltaTime;
    if (v.x != 0 || v.y != 0) {
        const float s = speedMovement + DataUpgradeItemMenu::GetValueUpgradeSpeed();
        // With a total speed of 4 and the stick held right at 0.85, the body moves 3.4 units a
        // second.
        if (engine::CharacterController* c = controller.get()) c->move(engine::Vec3{v.x * s, 0, v.y * s} * dt);
        // Not cleared when the stick returns to zero, so a dash asked for by the release still has
        // a heading.
        direction = {v.x, v.y, 0};
        // An attacking player faces the enemy, so the run direction must not turn the body.
        if (state != State::Attack) {
            state = State::Run;
            TransRotate({v.x, 0, v.y}, 5);
        }
    }
    Joystick* stick = joystick.get();
    // The stick's isDash is the request, the player's own isDash the permission. The coroutine
    // handle also blocks a new dash until the pause has ended.
    if (stick && stick->isDash && isDash && !cor_DashDelay) {
        cor_DashDelay = startCoroutine(DelayDash());
        const engine::Vec3 heading{direction.x, 0, direction.y};
        if (heading.length() > 0) transform().setForward(heading);
        startCoroutine(DashMove(heading));
    }
}

// Runs beside DashMove, so the pause counts from the start of the dash and not from its end.
engine::Co PlayerController::DelayDash() {
    isDash = false;
    state = State::Idle;
    co_await engine::wait(kDashPause);
    isDash = true;
    cor_DashDelay = {};
}

engine::Co PlayerController::DashMove(engine::Vec3 _direction) {
    const float startedAt = world().time().time;
    if (engine::ParticleSystem* fx = fx_Dash.get()) {
        fx->gameObject().setActive(true);
        fx->play();
    }
    PlaySound(Sound::Dash);
    const engine::Vec3 step = _direction.normalized();
    while (world().time().time - startedAt < dashTime) {
        // Set again each frame, because a held stick puts the state back to Run in OnJoystickMove.
        state = State::Dash;
        if (engine::Animator* a = animator.get()) a->crossFade("Dash", 0.1f);
        if (engine::CharacterController* c = controller.get()) c->move(step * dashSpeed * world().time().deltaTime);
        // Clearing the request in each frame of the dash also drops a swipe made meanwhile, so it
        // does not queue a second dash.
        if (Joystick* stick = joystick.get()) stick->isDash = false;
        co_await engine::nextFrame();
    }
    // A death during the dash must keep its state.
    if (state != State::Die) state = State::Idle;
    co_await engine::wait(0.5f);
}

void PlayerController::TransRotate(engine::Vec3 target, float smoothRotate) {
    engine::Transform& t = transform();
    // The step grows with the rate: in a frame of 0.02 seconds the run's rate of 5 gives 0.1 and
    // the attack's 15 gives 0.3, so aiming turns three times as fast.
    const engine::Vec3 turned =
        engine::Vec3::rotateTowards(t.forward(), target, world().time().deltaTime * smoothRotate, 0);
    if (turned.length() <= 0) return;
    // Only the yaw is kept, so the body stays upright. Adding 360 before the remainder maps -90 to
    // 270.
    const float yaw = std::fmod(engine::Quat::lookRotation(turned).eulerAngles().y + 360.f, 360.f);
    t.setEulerAngles({0, yaw, 0});
}

void PlayerController::update() {
    // A Collection map is not completed by an empty list. GameCompleted is left out so that
    // AutoMoveOnComplete does not turn the agent back on after EnterElevator has turned it off.
    if (NoEnemiesLeft() && stage() != GameStage::GameCompleted && MapMode() != GameMode::Collection) {
        // From here on TakeDamage ignores every hit.
        isCompleteLevel = true;
        AutoMoveOnComplete();
        if (MapMode() != GameMode::Normal && MapMode() != GameMode::Tutorial) CharacterIdle();
        return;
    }
    if (PlayIsOver()) return;
    CharacterAttack();
    if (engine::Animator* a = animator.get()) a->setFloat("Speed", joystick ? joystick->speed : 0.f);
    // Pins the body to height 0 during play. The elevator ride can still lift it, since the stage
    // is GameCompleted by then and update has already returned.
    engine::Vec3 p = transform().position();
    p.y = 0;
    transform().setPosition(p);
}

void PlayerController::AutoMoveOnComplete() {
    // Win means the elevator has taken over, so the agent must not be steered any more.
    if (state == State::Win || (MapMode() != GameMode::Normal && MapMode() != GameMode::Tutorial)) return;
    if (engine::NavMeshAgent* agent = pathfinder.get()) {
        agent->setEnabled(true);
        agent->setSpeed(endGameSpeed * speedMovement);
    }
    if (engine::Animator* a = animator.get()) {
        a->setBool("isLockOn", true);
        // The same values that FindNearestEnemy sends for a stick direction of (0, 1).
        a->setFloat("Horizontal", 1);
        a->setFloat("Vertical", 0);
        a->setFloat("Speed", 1);
    }
    // The stick goes away so that it cannot move the body against the agent.
    if (Joystick* stick = joystick.get()) stick->gameObject().setActive(false);
    engine::Vec3 door;
    // With no door found the agent gets no destination. The offset along z is the one
    // EnterElevator uses for its target.
    if (engine::NavMeshAgent* agent = pathfinder.get(); agent && DoorPosition(door))
        agent->setDestination(door + engine::Vec3{0, 0, kDoorDepth});
}

// Targeting during a dash would turn the body and replace the Dash state.
void PlayerController::CharacterAttack() {
    if (state != State::Dash) FindNearestEnemy();
}

void PlayerController::FindNearestEnemy() {
    if (stage() != GameStage::Start) return;
    // Dead enemies go first, because the emptiness test, the door and the search below read the
    // pruned list. The frame that removes the last one unlocks the door here; outside Collection
    // maps, update takes its completed branch from the next frame on.
    PruneDeadEnemies();
    HudSetBarFinish();
    const bool none = NoEnemiesLeft();
    if (none && stage() != GameStage::GameOver) UnlockDoor();
    engine::Transform* enemy = none ? nullptr : NearestEnemy();
    if (engine::Transform* arrow = arrowHide.get()) {
        // The arrow is wanted only while enemies are left and none of them is visible.
        const bool hide = none || !visibleTargets.empty();
        arrow->gameObject().setActive(!hide);
        if (!hide && enemy) arrow->setForward(enemy->position() - arrow->position());
    }
    const engine::Vec3 toEnemy = enemy ? enemy->position() - transform().position() : engine::Vec3{};
    if (enemy && state != State::Die && !visibleTargets.empty() && toEnemy.length() <= fovDistance) {
        TransRotate(toEnemy, 15);
        state = State::Attack;
        const engine::Vec2 aim = joystick ? joystick->direction.normalized() : engine::Vec2{};
        if (engine::Animator* a = animator.get()) {
            a->setBool("isLockOn", true);
            a->setFloat("Horizontal", aim.y);
            a->setFloat("Vertical", aim.x);
        }
        // Being in the Attack state is not enough for a shot: the body keeps aiming while the
        // window is closed.
        if (WeaponWindowOpen())
            if (Gun* gun = currentGun.get()) Attack(gun->projectileSpawn, enemy);
        return;
    }
    state = State::Idle;
    if (engine::Animator* a = animator.get()) a->setBool("isLockOn", false);
}

void PlayerController::Attack(std::span<const engine::Ref<engine::Transform>> dir, engine::Transform* target) {
    // canAttack spaces out the shots, so it closes before the gun fires. The base call below runs
    // on every pass, whether or not a shot was fired.
    if (canAttack && state == State::Attack) {
        canAttack = false;
        FireCurrentGun(target);
        startCoroutine(DelayTimeAttack());
    }
    BaseCharacter::Attack(dir, target);
}

void PlayerController::CharacterIdle() {
    if (engine::Animator* a = animator.get()) a->setFloat("Speed", 0);
}

void PlayerController::SetHealthBar(float health) {
    // A health of 3 with a maxValue of 4 fills 0.75 of the bar.
    if (engine::Image* bar = healthImg.get()) bar->fillAmount = health / maxValue;
}

void PlayerController::TakeDamage(float damage) {
    // The dead take no more damage: a later hit would announce the death a second time.
    if (isCompleteLevel || state == State::Die) return;
    // Damage counts in whole points: 1.9 takes 1, while 0.5 takes nothing and only plays the hit
    // sound, with no hurt report and no flinch.
    float health = Utils::GetCurrentValueHealth() - std::trunc(damage);
    Utils::SetValueHealth(health);
    SetHealthBar(health);
    PlaySound(Sound::Hit);
    if (std::trunc(damage) > 0) ReportHeroHurt();
    if (health <= 0) {
        // A hit of 3 on a health of 1 has stored -2; the stored value is brought back to 0 before
        // the death is announced.
        Utils::SetValueHealth(0);
        deadEvent.invoke();
    } else if (std::trunc(damage) > 0) {
        Flinch();
    }
}

void PlayerController::CharacterDestroy() {
    Die(Sound::PlayerDeath);
    // This state makes TakeDamage ignore later hits and stops a dash still running from setting
    // Idle when it ends.
    state = State::Die;
    if (engine::GameObject* hint = areaHint.get()) hint->setActive(false);
    if (engine::CapsuleCollider* body = capsuleCol.get()) body->setEnabled(false);
    DataConfigFirebase::SetCountDiePlayerFirebase(DataConfigFirebase::GetCountDiePlayerFirebase() + 1);
    setEnabled(false);
    if (engine::Image* bar = healthImg.get())
        if (engine::Transform* parent = bar->transform().parent()) parent->gameObject().setActive(false);
    ShakeCamera(0.5f, 0.5f, true);
    // The stick's listeners are still attached; the GameOver stage makes OnJoystickMove return
    // before it moves the body.
    setStage(GameStage::GameOver);
    if (GameManager* gm = GameManager::Instance()) gm->CheckAdsShowPopup(true);
}

void PlayerController::ZoomCamera(float fieldOfView) {
    engine::Camera* cam = m_MainCamera.get();
    if (!cam) return;
    // The unary plus turns each lambda into a plain function pointer, which is possible because
    // neither captures anything. The tween gets at the camera through its object argument instead.
    engine::tween::to(
        *cam, +[](engine::Object& o) { return static_cast<engine::Camera&>(o).fieldOfView; },
        +[](engine::Object& o, float v) { static_cast<engine::Camera&>(o).fieldOfView = v; }, fieldOfView, 1);
}

void PlayerController::ShakeCamera(float duration, float strength, bool fadeOut) {
    if (engine::Camera* cam = m_MainCamera.get())
        engine::tween::shakePosition(cam->transform(), duration, strength, 10, 90, fadeOut);
}

// Obstacles and enemies have separate flags and pauses, so a contact with one does not protect
// from the other.
engine::Co PlayerController::ResetHitAttack() {
    co_await engine::wait(kHurtPause);
    isHitAttack = true;
}

engine::Co PlayerController::ResetHitAttackEnemy() {
    co_await engine::wait(kHurtPause);
    isHitAttackBoss = true;
}

void PlayerController::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("Elevator")) {
        EnterElevator(other);
    } else if (other.compareTag("ItemHealth")) {
        const float health = Utils::GetCurrentValueHealth();
        // The pick-up is used up even at full health; only the point is withheld. With a maxValue
        // of 5, a health of 4 becomes 5 and 5 stays 5.
        if (health < maxValue) {
            Utils::SetValueHealth(health + 1);
            SetHealthBar(health + 1);
        }
        if (CreateController* create = CreateController::Instance()) create->CreateFxHealth(transform());
        PlaySound(Sound::PickUp);
        world().destroy(&other.gameObject());
    } else if (other.compareTag("Obstacle") && isHitAttack) {
        HurtByContact(isHitAttack, ResetHitAttack());
    } else if (other.compareTag("Enemy") && isHitAttackBoss) {
        HurtByContact(isHitAttackBoss, ResetHitAttackEnemy());
    } else if (other.compareTag("SoundPlaySceneBoss")) {
        // Switching the collider off makes this trigger a one-time one, like the two zoom triggers
        // below.
        other.setEnabled(false);
        PlaySound(Sound::BossArea);
    } else if (other.compareTag("ZoomInCamera")) {
        other.setEnabled(false);
        ZoomCamera(fovOfViewCameraZoomIn);
    } else if (other.compareTag("ZoomOutCamera")) {
        other.setEnabled(false);
        ZoomCamera(fovOfViewCameraZoomOut);
    }
}

// `mayHurt` refers to the member flag itself, and `reopen` has to be the coroutine that sets that
// same flag; with a mismatched pair the flag closed here would stay closed.
void PlayerController::HurtByContact(bool& mayHurt, engine::Co reopen) {
    TakeDamage(1);
    mayHurt = false;
    ShakeCamera(0.1f, 0.35f, false);
    startCoroutine(std::move(reopen));
}

void PlayerController::EnterElevator(engine::Collider& elevator) {
    // The agent goes off before the tween starts, since both would move the body.
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setEnabled(false);
    if (engine::Animator* a = animator.get()) a->setBool("isLockOn", false);
    // One entry per elevator: a second would run the completion step again and advance the stage
    // twice.
    elevator.setEnabled(false);
    state = State::Win;
    // Nothing may hurt the player during the ride, and the next map is stored when the ride ends,
    // in the same step as the level record: a death or a closed app in between would otherwise
    // leave the stored map a level ahead of the record for good.
    isCompleteLevel = true;
    if (engine::GameObject* hint = areaHint.get()) hint->setActive(false);
    setStage(GameStage::GameCompleted);
    if (engine::Animator* door = elevator.gameObject().getComponentInChildren<engine::Animator>()) door->crossFade("Open", 0.1f);
    engine::Transform& self = transform();
    // The completion step runs when the move into the elevator ends. It starts the lift to height
    // 70 and reports the level as completed without waiting for the lift to finish.
    engine::tween::move(self, elevator.transform().position() + engine::Vec3{0, 0, kDoorDepth}, 1.6f).onComplete([this] {
        engine::Transform& t = transform();
        engine::tween::moveY(t, 70, 5.75f);
        engine::tween::rotate(t, {0, 180, 0}, 0.1f);
        CharacterIdle();
        engine::Store::Transaction together;  // the next map with the level record
        Utils::SetStage(Utils::GetStage() + 1);
        if (GameManager* gm = GameManager::Instance()) gm->GameCompleted();
    });
}

void PlayerController::FindJoystick() {
    if (joystick) return;
    // The stick may be hidden until play starts, so hidden ones count.
    const std::vector<Joystick*> sticks = world().findAll<Joystick>(true);
    // With several sticks in the scene the first one found is used.
    if (!sticks.empty()) joystick = sticks.front();
}

void PlayerController::PruneDeadEnemies() {
    MapController* map = MapController::Instance();
    if (!map) return;
    // Drops references whose enemy no longer exists as well as enemies marked dead that are still
    // in the scene.
    std::erase_if(map->listEnemies, [](const engine::Ref<EnemyController>& e) { return !e || e->isDead; });
}

engine::Transform* PlayerController::NearestEnemy() const {
    const MapController* map = MapController::Instance();
    if (!map) return nullptr;
    const engine::Vec3 self = transform().position();
    engine::Transform* nearest = nullptr;
    float best = 0;
    for (const auto& ref : map->listEnemies) {
        EnemyController* enemy = ref.get();
        if (!enemy) continue;
        // Squared lengths sort like real distances and need no square root. On a tie the enemy
        // earlier in the list stays.
        const float d = (enemy->transform().position() - self).lengthSquared();
        if (!nearest || d < best) {
            nearest = &enemy->transform();
            best = d;
        }
    }
    return nearest;
}

void PlayerController::HudSetEnemyTotal(int total) {
    if (BaseHud* hud = hud_.get()) hud->SetEnemyTotal(total);
}

void PlayerController::HudSetBarFinish() {
    if (BaseHud* hud = hud_.get()) hud->SetBarFinish();
}

// With no WeaponEventAnim instance the window counts as closed and no shot is fired.
bool PlayerController::WeaponWindowOpen() const {
    const WeaponEventAnim* window = WeaponEventAnim::Instance();
    return window && window->isShot;
}

void PlayerController::FireCurrentGun(engine::Transform* target) {
    if (Gun* gun = currentGun.get()) gun->Shot(nameCheckBullet, gun->projectileSpawn, target);
}

// On a cleared Collection map this is called every frame during play, so Unlock has to bear
// repeated calls.
void PlayerController::UnlockDoor() {
    if (LockDoor* door = door_.get()) door->Unlock();
}

// `at` is left untouched when there is no door, so callers must check the result before using it.
bool PlayerController::DoorPosition(engine::Vec3& at) const {
    const LockDoor* door = door_.get();
    if (!door) return false;
    at = door->transform().position();
    return true;
}
