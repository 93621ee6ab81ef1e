#pragma once
// The pet: trails the player, three units behind it on the z axis, closing `smoothFollow` of
// the gap after every frame's updates. With no target set in its template it follows the
// scene's player, since the pet is placed by the scene beside the player and not inside it.
#include "game/player/base_follow.h"

class PetController : public BaseFollow {
public:
    using Super = BaseFollow;
    // Where the pet keeps itself relative to the player.
    static constexpr float kBehind = -3;

    void start() override;

protected:
    void lateUpdate() override { FollowToTarget(0, 0, kBehind); }
};
