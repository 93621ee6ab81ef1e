/*
 * Opens the exit door in two independent parts: Unlock clears the way at once, UnlockDoorKey turns
 * the door a step per call.
 */
#include "game/level/lock_door.h"

#include "engine/core/transform.h"

using namespace engine;

void LockDoor::onEnable() {
    if (!boxCollider) boxCollider = getComponent<BoxCollider>();
}

void LockDoor::Unlock() {
    if (BoxCollider* box = boxCollider.get()) box->setEnabled(false);
    isLock = true;
}

void LockDoor::UnlockDoorKey() {
    Transform& t = transform();
    // Each call covers a share of the turn that remains, so the door slows down: with smooth 0.5,
    // half is left after one call and a quarter after two.
    t.setRotation(Quat::lerp(t.rotation(), Quat::euler(0, angleDoor, 0), smooth));
}
