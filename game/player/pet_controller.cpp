/*
 * Settles the target before the base start runs; a set one wins.
 */
#include "game/player/pet_controller.h"

#include "game/player/player_controller.h"

void PetController::start() {
    if (!target)
        if (PlayerController* player = Player::Instance()) target = &player->transform();
    BaseFollow::start();
}
