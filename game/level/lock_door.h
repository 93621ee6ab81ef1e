#pragma once
// The map's exit door: a blocking box until the map is cleared, then open for the player to walk
// through to the elevator.
#include "engine/physics/collider.h"
#include "game/flow/singleton.h"

class LockDoor : public Singleton<LockDoor> {
public:
    // Where the player's agent walks first at the start of a map: the door's position plus this in z.
    static constexpr float approachOffsetZ = 1.65f;

    float angleDoor = 0;  // degrees about the vertical axis when open
    float smooth = 0;     // 0 to 1: the share of the way each opening step turns
    engine::Ref<engine::BoxCollider> boxCollider;  // found when first enabled
    bool isLock = false;

    static void reflect(engine::Fields<LockDoor>& f) {
        f("angleDoor", &LockDoor::angleDoor)("smooth", &LockDoor::smooth)("isLock", &LockDoor::isLock);
    }

    void onEnable() override;
    // Removes the blocking collider; `isLock` then says the door is open.
    void Unlock();
    // One step of turning the door towards its open heading.
    void UnlockDoorKey();
};
