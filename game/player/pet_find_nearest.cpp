/*
 * Searches each frame until the game is over or completed. A visible target comes back through
 * CallActionWhenObjectInVisible, which fires and starts the pause that holds isNextShot false
 * until the next shot is due.
 */
#include "game/player/pet_find_nearest.h"

#include "engine/core/world.h"
#include "game/character/bullet_controller.h"
#include "game/flow/create_controller.h"
#include "game/flow/game_manager.h"

void PetFindNearest::update() {
    if (const GameManager* gm = GameManager::Instance())
        if (gm->gameStage == GameStage::GameOver || gm->gameStage == GameStage::GameCompleted) return;
    engine::Transform* pivot = Pivot.get();
    if (!pivot) return;
    // Rays at the pivot's own height: the pet floats.
    FindVisibleTargets(*pivot, transform(), fovDistanceToObject, 0, 10);
}

void PetFindNearest::CallActionWhenObjectInVisible(engine::Transform& target) {
    canShot = true;
    if (!isNextShot) return;
    // The pause starts before the checks below, so an attempt that lacks a creator, a prefab or a
    // pivot also waits out timeDelayShot.
    startCoroutine(ShotPause());
    CreateController* create = CreateController::Instance();
    const engine::Template* prefab = bulletPrefab.get();
    engine::Transform* pivot = Pivot.get();
    if (!create || !prefab || !pivot) return;
    BulletController* bullet = create->CreateBulletPet<BulletController>(*prefab, *pivot, &target);
    if (!bullet) return;
    bullet->speed = speedBullet;
    bullet->damage = damage;  // the player's damage upgrade is not the pet's
    bullet->tagCheck = tagCheck;
}

engine::Co PetFindNearest::ShotPause() {
    isNextShot = false;
    co_await engine::wait(timeDelayShot);
    isNextShot = true;
}
