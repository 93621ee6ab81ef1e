/*
 * Each frame, update takes the primary pointer's events to start or end a drag, then turns the
 * object by how far the pointer moved since the last remembered position. The camera found in
 * awake supplies the ray that tests whether the pointer is on the target layer.
 */
#include "game/level/rotate_with_drag.h"

#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

using namespace engine;

void RotateWithDrag::reflect(Fields<RotateWithDrag>& f) {
    f("targetLayer", &RotateWithDrag::targetLayer)("rotationRate", &RotateWithDrag::rotationRate)(
        "xRotation", &RotateWithDrag::xRotation)("yRotation", &RotateWithDrag::yRotation)(
        "invertX", &RotateWithDrag::invertX)("invertY", &RotateWithDrag::invertY)(
        "touchAnywhere", &RotateWithDrag::touchAnywhere);
}

void RotateWithDrag::awake() { m_camera = Camera::main(); }

bool RotateWithDrag::PointerOnTarget(Vec2 pointer) const {
    Camera* camera = m_camera.get();
    // Without a camera no ray can be cast, so only touchAnywhere lets a drag begin.
    if (!camera) return false;
    return world().system<Physics>().raycast(camera->screenPointToRay(pointer), rayLength, targetLayer.bits);
}

void RotateWithDrag::Remember(Vec2 pointer) {
    m_previousX = pointer.x;
    m_previousY = pointer.y;
}

void RotateWithDrag::update() {
    const Input& input = world().input();
    Vec2 pointer = input.pointerPosition(primaryPointer);
    // A running drag skips the ray test, so it goes on when the pointer slides off the object.
    if (!touchAnywhere && !m_rotating && !PointerOnTarget(pointer)) return;

    bool released = false;
    for (const PointerEvent& e : input.pointerEvents()) {
        if (e.id != primaryPointer) continue;
        if (e.phase == PointerPhase::Down) {
            m_rotating = true;
            // Starting from the press position keeps the gap since the previous drag out of the
            // first turn.
            Remember(e.position);
        } else if (e.phase == PointerPhase::Up) {
            released = true;
        }
    }
    if (m_rotating && input.pointerHeld(primaryPointer)) {
        float dx = (pointer.x - m_previousX) * rotationRate;
        float dy = (pointer.y - m_previousY) * rotationRate;
        // The flags name the drag direction, not the axis: with xRotation and a rate of 3, moving
        // 10 to the right turns the object -30 about y.
        float aboutX = yRotation ? -dy : 0;
        float aboutY = xRotation ? -dx : 0;
        if (invertY) aboutX = -aboutX;
        if (invertX) aboutY = -aboutY;
        transform().rotate(Vec3{aboutX, aboutY, 0}, Space::World);
        Remember(pointer);
    }
    if (released) m_rotating = false;
}
