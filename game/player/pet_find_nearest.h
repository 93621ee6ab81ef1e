#pragma once
// The pet's gun: searches from its pivot for the nearest visible target every frame, turns the
// pivot towards it and fires a bullet along the pivot at most once per `timeDelayShot`. It stops
// at the end of play, but already fires while the level waits for the first touch.
#include <string>

#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "game/player/base_find_nearest.h"

class PetFindNearest : public BaseFindNearest {
public:
    using Super = BaseFindNearest;

    bool canShot = false;
    float fovDistanceToObject = 8;
    engine::ResourceRef<engine::Template> bulletPrefab;  // a BulletController
    float damage = 1;
    float speedBullet = 15;
    float timeDelayShot = 1;
    std::string tagCheck = "Enemy";
    bool isNextShot = true;

    static void reflect(engine::Fields<PetFindNearest>& f) {
        f("fovDistanceToObject", &PetFindNearest::fovDistanceToObject)("bulletPrefab", &PetFindNearest::bulletPrefab)(
            "damage", &PetFindNearest::damage)("speedBullet", &PetFindNearest::speedBullet)(
            "timeDelayShot", &PetFindNearest::timeDelayShot)("tagCheck", &PetFindNearest::tagCheck);
    }

    void CallActionWhenObjectInVisible(engine::Transform& target) override;
    void CallActionWhenObjectOutVisible() override { canShot = false; }

protected:
    void update() override;

private:
    engine::Co ShotPause();
};
